#pragma once
// Scene-wide drawing settings: ambient light, fog, the sky and shadow distance.

#include "platform/core/Subsystem.h"
#include "platform/math/Math.h"

namespace kb {

enum class FogMode { Linear, Exponential, ExponentialSquared };

/// Sky gradient drawn behind everything by cameras that clear to the sky.
struct SkySettings {
    Color top = Color::rgb8(70, 130, 210);
    Color horizon = Color::rgb8(190, 215, 235);
    Color ground = Color::rgb8(120, 120, 110);
    Color tint = Color::white();  ///< multiplies the gradient
    float rotation = 0.f;         ///< degrees about the vertical axis
    float exposure = 1.f;
};

/// The settings themselves, with their defaults.
struct RenderValues {
    Color ambient = Color(0.45f, 0.45f, 0.5f);
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = Color(0.7f, 0.75f, 0.8f);
    float fogDensity = 0.01f;
    float fogStart = 50.f;
    float fogEnd = 400.f;
    SkySettings sky;
    float shadowDistance = 80.f;
};

/// Each scene starts from the defaults: fog, shadow distance, the sky and its
/// rotation set by one scene (rain, a menu preset) never reach the next.
class RenderSettings : public Subsystem, public RenderValues {
public:
    explicit RenderSettings(Runtime&) {}

    /// Every setting back to its default.
    void reset() { static_cast<RenderValues&>(*this) = RenderValues{}; }
    void sceneOpening() override { reset(); }
};

}  // namespace kb
