#pragma once
// A front view of a tyre model for its button in the wheel panel, painted
// from the same data as the model: rubber, rim style, rim colour and count.

#include "content/garage/GarageCatalogue.h"
#include "platform/render/Texture.h"

namespace content {

kb::SpritePtr tyreIcon(const TyreItem& tyre, int size = 96);

}  // namespace content
