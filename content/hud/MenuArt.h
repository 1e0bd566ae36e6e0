#pragma once
// The menus' generated pictures: the sound switch's speaker (on and off), the
// level buttons' padlock (shut and open) and the on-screen steering wheel.

#include "platform/render/Texture.h"

namespace content::art {

kb::SpritePtr speakerOn();
kb::SpritePtr speakerOff();
kb::SpritePtr padlockShut();
kb::SpritePtr padlockOpen();
kb::SpritePtr steeringWheel();

}  // namespace content::art
