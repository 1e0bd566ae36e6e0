/*
 * Converts between screen pixels and canvas units, and enlists the canvas with the event system
 * while it is enabled. The layout rect is the screen size divided by the scale factor, so both
 * follow the current screen.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Screen.h"
#include "platform/core/Runtime.h"
#include "platform/ui/EventSystem.h"

namespace kb {

float Canvas::scaleFactor(int screenWidth, int screenHeight) const {
    // A degenerate screen or reference (a minimised window, bad content)
    // falls back to one pixel per unit rather than dividing by zero.
    if (screenWidth <= 0 || screenHeight <= 0 || !(referenceResolution.x > 0) || !(referenceResolution.y > 0))
        return 1.f;
    const float byWidth = static_cast<float>(screenWidth) / referenceResolution.x;
    const float byHeight = static_cast<float>(screenHeight) / referenceResolution.y;
    float scale = 1.f;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: scale = std::min(byWidth, byHeight); break;
        case ScreenMatchMode::Shrink: scale = std::max(byWidth, byHeight); break;
        case ScreenMatchMode::MatchWidthOrHeight:
            // Blending logarithms makes doubling and halving cancel out: factors 2 and 0.5 at
            // weight 0.5 give 1, where a plain average would give 1.25.
            scale = std::exp(lerp(std::log(byWidth), std::log(byHeight), matchWidthOrHeight));
            break;
    }
    return std::isfinite(scale) && scale > 0 ? scale : 1.f;
}

void Canvas::onEnable() { runtime().get<EventSystem>().addCanvas(*this); }

void Canvas::onDisable() {
    // With no event system there is no registration to undo.
    if (auto* events = runtime().tryGet<EventSystem>()) events->removeCanvas(*this);
}

UiRect Canvas::rect() const {
    const Screen& screen = runtime().get<Screen>();
    float scale = scaleFactor(screen.width, screen.height);
    // The fallback scale of 1 would let a negative screen size through as a negative rect.
    if (screen.width <= 0 || screen.height <= 0) return {};
    return {0, 0, screen.width / scale, screen.height / scale};
}

}  // namespace kb
