#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle by
// anchors, pivot, position and size. UI coordinates are canvas units with the
// origin at the bottom-left of the canvas, y up.

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace kb {

/// An axis-aligned rectangle: x, y of the bottom-left corner, width, height.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

/// Final: the hit test recognises rects by class name (see EventSystem.cpp).
class RectTransform final : public Component {
    KB_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  ///< pivot's offset from the anchor reference point
    Vec2 sizeDelta{100, 100};     ///< size beyond the anchors' span

    /// Stretches to fill the parent (anchors 0..1, no size delta).
    void stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
    /// This element's rectangle inside a parent rectangle. The object's local
    /// scale and rotation about z are applied by the drawing, not here.
    UiRect layout(const UiRect& parent) const;
    /// This element's rectangle in canvas units (walks up to its canvas).
    UiRect worldRect() const;
};

}  // namespace kb
