#pragma once
// Generated pictures of the store, the product cells, the daily rewards and
// the gift cards: coin, diamond, star, badge and tick (white, tinted by the
// image's colour).

#include "platform/render/Texture.h"

namespace content::art {

kb::SpritePtr coin();
kb::SpritePtr diamond();
kb::SpritePtr star();
kb::SpritePtr badge();
kb::SpritePtr tick();

}  // namespace content::art
