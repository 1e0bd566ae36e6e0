#pragma once
// The menus' generated pictures: the sound switch's speaker (on and off), the
// level buttons' padlock (shut and open) and the on-screen steering wheel.

#include <functional>
#include <string>

#include "platform/render/Texture.h"

namespace content::art {

/// A white picture of 96×96 with soft edges: coverage(x, y) in 0..1 over
/// -1..1 coordinates (y up), four samples a pixel. The shared tinting base of
/// every generated menu and shop icon.
kb::SpritePtr softShape(const std::string& name, const std::function<float(float, float)>& coverage);

kb::SpritePtr speakerOn();
kb::SpritePtr speakerOff();
kb::SpritePtr padlockShut();
kb::SpritePtr padlockOpen();
kb::SpritePtr steeringWheel();

}  // namespace content::art
