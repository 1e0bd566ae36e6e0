#pragma once
// A UI image: a sprite (or plain colour), optionally filled part-way.

#include <algorithm>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace kb {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    KB_COMPONENT(Image)
public:
    SpritePtr sprite;  ///< none: a plain rectangle of the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom,
    /// 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// Pixels whose sprite alpha is below this are not hit (0: the whole rect).
    float alphaHitTestMinimumThreshold = 0.f;

    float fillAmount() const { return fillAmount_; }
    /// Sets the filled fraction, clamped to 0..1.
    void setFillAmount(float f) { fillAmount_ = std::clamp(f, 0.f, 1.f); }

private:
    float fillAmount_ = 1.f;
};

}  // namespace kb
