/*
 * Keeps a slider's value inside its range and lays out the fill and handle from it. Presses and
 * drags become a fraction of the track, then a value, and end in setValue, which stores it, moves
 * the rects and raises the event last. The fraction runs from minValue to maxValue, so a range
 * with minValue above maxValue works as well: at 2.5 in 10..0 it is 0.75.
 */
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/SliderAxis.h"
#include "platform/ui/Widgets.h"

namespace kb {

void Slider::setValue(float v, bool notify) {
    if (!std::isfinite(v)) {
        logWarning("slider " + gameObject().name() + ": ignored a non-finite value");
        return;
    }
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) {
        // Round to a whole number inside the range (a range holding none keeps the clamped value).
        float whole = std::round(v);
        // Rounding can leave the range: in 0.4..2.6 a value of 0.4 rounds to 0 and is raised to 1.
        // In 0.2..0.8 no whole number fits, so 0.7 stays.
        if (whole < lo) whole = std::ceil(lo);
        if (whole > hi) whole = std::floor(hi);
        if (whole >= lo && whole <= hi) v = whole;
    }
    bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, since the range may have moved under it.
    syncRects();
    if (changed && notify) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.f;
    return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t, bool notify) {
    if (!std::isfinite(t)) {
        logWarning("slider " + gameObject().name() + ": ignored a non-finite value");
        return;
    }
    setValue(minValue + (maxValue - minValue) * clamp01(t), notify);
}

void Slider::onEnable() {
    // The range may have been set after the value: bring it back inside.
    setValue(value_, false);
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    setFromPointer(e);
}

void Slider::onDrag(const PointerEvent& e) { setFromPointer(e); }

void Slider::setFromPointer(const PointerEvent& e) {
    if (!isInteractable()) return;
    // The handle's parent is the track; without a handle, the fill's parent stands in.
    RectTransform* handle = handleRect.get();
    if (!handle) handle = fillRect.get();
    UiRect track = slider_axis::trackOf(handle, gameObject());
    setNormalizedValue(clamp01(slider_axis::along(track, direction, e.position)));
}

void Slider::syncRects() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) slider_axis::setSpan(*fill, direction, 0.f, t);
    if (RectTransform* handle = handleRect.get()) slider_axis::setSpan(*handle, direction, t, t);
}

}  // namespace kb
