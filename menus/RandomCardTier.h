#pragma once
// One tier of the gift cards: the coin and diamond amounts and the products
// a card of this tier can give, and which of the three kinds it gives.

#include <string>
#include <vector>

namespace kb {
class Random;
class Runtime;
}  // namespace kb

namespace kerbside {

struct RandomCardTier {
    std::vector<int> ProductIds;  ///< positions in the settings' catalogue
    std::vector<int> Diamonds;
    std::vector<int> Coins;
    int TierId = 0;
    bool GiveProduct = true;
    bool GiveCoins = true;
    bool GiveDiamonds = true;

    static constexpr const char* kNoGift = "No Gift";
    static constexpr const char* kNoGiftLeft = "No Gift Left";

    /// Draws and grants one gift (the kinds switched on equally likely) and
    /// returns its message, "No Gift" or "No Gift Left".
    std::string GiveRandomGift(kb::Runtime& runtime, kb::Random& random) const;
    void Init() {}
};

}  // namespace kerbside
