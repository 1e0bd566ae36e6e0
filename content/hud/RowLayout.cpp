/*
 * Places the active children side by side by rewriting their anchors, pivot and position from
 * their current widths.
 */
#include "content/hud/RowLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace content {

void RowLayout::arrange() {
    float x = 0;
    for (kb::Transform* child : transform().children()) {
        // Hidden children take no space. With a gap of 20, widths 100 and 80 start at 0 and 120.
        if (!child->gameObject().activeSelf()) continue;
        auto* r = child->gameObject().getComponent<kb::RectTransform>();
        if (!r) continue;
        r->anchorMin = r->anchorMax = {0.f, 0.5f};
        r->pivot = {0.f, 0.5f};
        r->anchoredPosition = {x, 0.f};
        x += r->sizeDelta.x + spacing;
    }
}

}  // namespace content
