#pragma once
// Shared geometry of sliders and scrollbars: which axis a direction runs on,
// and where a pointer falls along a track.

#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace kb::slider_axis {

inline bool isVertical(SliderDirection d) {
    return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}
inline bool isReversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
/// Sets the anchors of a rect to span [from, to] (0..1, in the direction's
/// sense) along the direction's axis and the whole other axis.
inline void setSpan(RectTransform& r, SliderDirection d, float from, float to) {
    if (isReversed(d)) {
        float f = 1.f - to;
        to = 1.f - from;
        from = f;
    }
    if (isVertical(d)) {
        r.anchorMin = {0.f, from};
        r.anchorMax = {1.f, to};
    } else {
        r.anchorMin = {from, 0.f};
        r.anchorMax = {to, 1.f};
    }
}
/// The pointer's position along a track as 0..1 in the direction's sense
/// (unclamped; negative track sizes read 0).
inline float along(const UiRect& track, SliderDirection d, Vec2 p) {
    float start = isVertical(d) ? track.y : track.x;
    float size = isVertical(d) ? track.height : track.width;
    if (!(size > 0)) return 0.f;
    float t = ((isVertical(d) ? p.y : p.x) - start) / size;
    return isReversed(d) ? 1.f - t : t;
}
/// The rect a handle slides in: its parent's rect, else the widget's own.
inline UiRect trackOf(const RectTransform* handle, const GameObject& widget) {
    if (handle) {
        if (const Transform* p = handle->transform().parent())
            if (auto* pr = p->gameObject().getComponent<RectTransform>()) return pr->worldRect();
    }
    if (auto* own = widget.getComponent<RectTransform>()) return own->worldRect();
    return {};
}

}  // namespace kb::slider_axis
