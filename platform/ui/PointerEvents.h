#pragma once
// A touch area's pointer-down and pointer-up as bindable events, for game
// parts that react to a press on an element without being a widget (a
// garage camera that turns only while a drag started on its area).

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"

namespace kb {

class PointerEvents : public Component, public PointerHandler {
    KB_COMPONENT(PointerEvents)
public:
    Event<> onDown;  ///< a pointer pressed on this element
    Event<> onUp;    ///< that pointer let go (wherever it is by then)

    void onPointerDown(const PointerEvent&) override { onDown.invoke(); }
    void onPointerUp(const PointerEvent&) override { onUp.invoke(); }
};

}  // namespace kb
