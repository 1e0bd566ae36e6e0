#include "world/SkyboxRotation.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/render/RenderSettings.h"

namespace kerbside {

void SkyboxRotation::onStart() { StartingRotation = runtime().get<kb::RenderSettings>().sky.rotation; }

void SkyboxRotation::onUpdate() {
    StartingRotation += RotationSpeed * static_cast<float>(runtime().time().deltaTime());
    // Kept within one turn so a long session does not lose float precision.
    StartingRotation = std::fmod(StartingRotation, 360.f);
    runtime().get<kb::RenderSettings>().sky.rotation = StartingRotation;
}

}  // namespace kerbside
