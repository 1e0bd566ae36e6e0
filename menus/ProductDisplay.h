#pragma once
// Which product a cell of the product-purchase scene shows, and its picture.

#include "platform/render/Texture.h"

namespace kerbside {

struct ProductDisplay {
    int ProductId = 0;  ///< position in the settings' catalogue
    kb::SpritePtr Icon;
};

}  // namespace kerbside
