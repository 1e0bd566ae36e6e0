#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace kb {

namespace {

/// One axis: the anchor span inside the parent, widened by the size delta,
/// placed so the pivot sits at the anchored position from the reference point.
void layoutAxis(float parentStart, float parentSize, float anchorMin, float anchorMax, float pivot,
                float anchoredPosition, float sizeDelta, float& start, float& size) {
    float spanMin = parentStart + anchorMin * parentSize;
    float spanMax = parentStart + anchorMax * parentSize;
    size = (spanMax - spanMin) + sizeDelta;
    float reference = spanMin + pivot * (spanMax - spanMin);
    start = reference + anchoredPosition - pivot * size;
}

}  // namespace

UiRect RectTransform::layout(const UiRect& parent) const {
    UiRect r;
    layoutAxis(parent.x, parent.width, anchorMin.x, anchorMax.x, pivot.x, anchoredPosition.x, sizeDelta.x, r.x,
               r.width);
    layoutAxis(parent.y, parent.height, anchorMin.y, anchorMax.y, pivot.y, anchoredPosition.y, sizeDelta.y, r.y,
               r.height);
    return r;
}

UiRect RectTransform::worldRect() const {
    // The canvas itself fills the screen; anything else is laid out inside
    // its parent, which must be a rect (or the canvas) all the way up.
    if (auto* canvas = gameObject().getComponent<Canvas>()) return canvas->rect();
    const Transform* parent = transform().parent();
    if (!parent) return {};
    const GameObject& parentObject = parent->gameObject();
    if (auto* canvas = parentObject.getComponent<Canvas>()) return layout(canvas->rect());
    auto* parentRect = parentObject.getComponent<RectTransform>();
    if (!parentRect) return {};
    return layout(parentRect->worldRect());
}

}  // namespace kb
