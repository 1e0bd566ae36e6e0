#pragma once
// Reads the game's outside addresses (content/data/brand.json). An address
// is empty or http(s)/mailto; anything else is a data error.

#include <filesystem>
#include <string>
#include <string_view>

#include "ads/ApplicationBrand.h"

namespace content {

kerbside::ApplicationBrand parseBrand(std::string_view text, const std::string& fileName);
kerbside::ApplicationBrand loadBrand(const std::filesystem::path& file);
/// The shipped addresses (read once).
const kerbside::ApplicationBrand& shippedBrand();

}  // namespace content
