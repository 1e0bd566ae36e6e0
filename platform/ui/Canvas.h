#pragma once
// The root of a UI tree, drawn over the world. Its size in canvas units is the
// screen scaled to the reference resolution by one of three rules: match width
// and height by a weight on a log scale, expand (the canvas is never smaller
// than the reference in either direction, so a layout made for the reference
// fits any shape of screen) or shrink (never larger).

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"

namespace kb {

/// Final: the hit test recognises canvases by class name (see EventSystem.cpp).
class Canvas final : public Component {
    KB_COMPONENT(Canvas)
public:
    /// How the screen is scaled to the reference resolution.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    Vec2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  ///< MatchWidthOrHeight only: 0 width, 1 height
    int sortingOrder = 0;  ///< higher draws on top and is hit first

    /// Screen pixels per canvas unit for a screen size.
    float scaleFactor(int screenWidth, int screenHeight) const;
    /// The canvas rectangle in canvas units for the current screen.
    UiRect rect() const;

protected:
    /// Registers with the event system (made on first use), so the pointer reaches this canvas.
    void onEnable() override;
    void onDisable() override;
};

}  // namespace kb
