#pragma once
// Generated pictures of the company profile: company logos and driver
// avatars, each in its own colours (shown untinted).

#include <vector>

#include "platform/render/Texture.h"

namespace content::art {

std::vector<kb::SpritePtr> companyLogos();
std::vector<kb::SpritePtr> driverAvatars();

}  // namespace content::art
