/*
 * Holds a scroll position from 0 to 1 and lays the handle out along its track to match. Presses
 * and drags are turned into a position and go through setValue(), as code's own changes do, so
 * clamping, snapping and notifying happen in one place.
 */
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/SliderAxis.h"
#include "platform/ui/Widgets.h"

namespace kb {

void Scrollbar::setValue(float v, bool notify) {
    if (!std::isfinite(v)) {
        logWarning("scrollbar " + gameObject().name() + ": ignored a non-finite value");
        return;
    }
    v = clamp01(v);
    if (numberOfSteps > 1) {
        float steps = static_cast<float>(numberOfSteps - 1);
        // With 5 steps the stops are 0.25 apart: 0.6 * 4 = 2.4 rounds to 2, giving 0.5.
        v = std::round(v * steps) / steps;
    }
    bool changed = v != value_;
    value_ = v;
    // Done even for an unchanged value, since the size may have changed.
    syncHandle();
    if (changed && notify) onValueChanged.invoke(value_);
}

void Scrollbar::onEnable() { setValue(value_, false); }

void Scrollbar::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    setFromPointer(e);
}

void Scrollbar::onDrag(const PointerEvent& e) { setFromPointer(e); }

void Scrollbar::setFromPointer(const PointerEvent& e) {
    if (!isInteractable()) return;
    // The handle's centre follows the pointer; its free travel is what the
    // track leaves beside the handle.
    float handleSize = clamp01(size);
    float travel = 1.f - handleSize;
    // A handle as long as the track has nowhere to go, and the division below would be by zero.
    if (!(travel > 0)) return;
    UiRect track = slider_axis::trackOf(handleRect.get(), gameObject());
    float t = slider_axis::along(track, direction, e.position);
    // With a size of 0.2 the travel is 0.8, so a pointer at 0.3 gives (0.3 - 0.1) / 0.8 = 0.25.
    setValue(clamp01((t - handleSize * 0.5f) / travel));
}

void Scrollbar::syncHandle() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    float handleSize = clamp01(size);
    float start = value_ * (1.f - handleSize);
    slider_axis::setSpan(*handle, direction, start, start + handleSize);
}

}  // namespace kb
