#pragma once
// Pointer hooks for components that react to presses on their UI element
// (widgets, and game parts such as pedals and the steering wheel). The event
// system finds them on the element that was hit, or its nearest ancestor.

#include "platform/math/Math.h"

namespace kb {

/// One pointer (mouse or touch) as the event system reports it.
struct PointerEvent {
    int pointerId = 0;       ///< 0 = mouse / first touch
    Vec2 position{0, 0};     ///< canvas units of the hit canvas
    Vec2 pressPosition{0, 0};
    Vec2 delta{0, 0};        ///< movement since the last event, canvas units
    Vec2 screenPosition{0, 0};  ///< pixels from the bottom-left of the screen
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    /// Press and release on the same element.
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace kb
