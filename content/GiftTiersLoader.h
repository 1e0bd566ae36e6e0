#pragma once
// The gift-card tiers, read from content/data/gifts.json, lowest first: the
// coin and diamond amounts and the products each tier can give. A kind whose
// list is left out or empty is switched off for that tier; a tier must give
// something. A bad file stops the game with a message naming the file and the field.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "menus/ProductInfo.h"
#include "menus/RandomCardTier.h"

namespace content {

std::vector<kerbside::RandomCardTier> parseGiftTiers(const nlohmann::json& doc,
                                                     const std::vector<kerbside::ProductInfo>& products,
                                                     const std::string& fileName = "gifts.json");
std::vector<kerbside::RandomCardTier> loadGiftTiers(const std::filesystem::path& file,
                                                    const std::vector<kerbside::ProductInfo>& products);

}  // namespace content
