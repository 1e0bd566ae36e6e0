#pragma once
// The daily-reward calendar, read from content/data/dailyrewards.json: one
// entry per day, each giving coins, diamonds or a counted (consumable)
// product of the catalogue. A bad file stops the game with a message naming
// the file and the field.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "menus/DailyReward.h"
#include "menus/ProductInfo.h"

namespace content {

/// products: the settings' catalogue (a product day must name a consumable of it).
std::vector<kerbside::DailyReward> parseDailyRewards(const nlohmann::json& doc,
                                                     const std::vector<kerbside::ProductInfo>& products,
                                                     const std::string& fileName = "dailyrewards.json");
std::vector<kerbside::DailyReward> loadDailyRewards(const std::filesystem::path& file,
                                                    const std::vector<kerbside::ProductInfo>& products);

}  // namespace content
