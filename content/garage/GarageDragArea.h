#pragma once
// The garage's drag surface behind its buttons: it hands the pointer's press,
// drag and release to the orbit camera, which decides whether the drag turns it.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandler.h"

namespace kerbside {
class RG_RotateAround;
}

namespace content {

class GarageDragArea : public kb::Component, public kb::PointerHandler {
    KB_COMPONENT(GarageDragArea)
public:
    kb::Handle<kerbside::RG_RotateAround> orbit;

    void onPointerDown(const kb::PointerEvent&) override;
    void onDrag(const kb::PointerEvent&) override;
    void onPointerUp(const kb::PointerEvent&) override;
};

}  // namespace content
