#pragma once
// The root of a UI tree, drawn over the world. Its size in canvas units is the
// screen scaled so that the reference resolution fits (matching width and
// height halfway, on a log scale).

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"

namespace kb {

/// Final: the hit test recognises canvases by class name (see EventSystem.cpp).
class Canvas final : public Component {
    KB_COMPONENT(Canvas)
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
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
