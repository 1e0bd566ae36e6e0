#pragma once
// A camera draws the world from its object's pose. Enabled cameras draw in
// ascending depth; a higher depth draws over a lower one.

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace kb {

/// What a camera clears to before drawing.
enum class CameraClear { Skybox, SolidColor, DepthOnly };

class Camera : public Component {
    KB_COMPONENT(Camera)
public:
    float fieldOfView = 60.f;  ///< vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    float depth = 0.f;
    CameraClear clear = CameraClear::Skybox;
    Color background = Color::rgb8(49, 77, 121);
    Vec4 viewport{0, 0, 1, 1};  ///< x, y, width, height in 0..1 of the screen
};

}  // namespace kb
