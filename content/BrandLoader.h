#pragma once
// Reads the game's outside addresses (content/data/brand.json). An address
// is empty or http(s)/mailto; anything else is a data error.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/ApplicationBrand.h"

namespace content {

kerbside::ApplicationBrand parseBrand(const nlohmann::json& doc, const std::string& fileName);
kerbside::ApplicationBrand loadBrand(const std::filesystem::path& file);

}  // namespace content
