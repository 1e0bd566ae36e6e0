#pragma once
// What a day of the daily-reward calendar gives.

namespace kerbside {

enum class RewardType { Product = 0, Coins = 1, Diamonds = 2 };

}  // namespace kerbside
