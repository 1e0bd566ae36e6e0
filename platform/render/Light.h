#pragma once
// A light of the scene. The renderer uses the first active directional light
// as the sun; point lights light nearby objects.

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace kb {

enum class LightType { Directional, Point };

class Light : public Component {
    KB_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.f;
    float range = 10.f;  ///< point lights
    bool castShadows = true;
};

}  // namespace kb
