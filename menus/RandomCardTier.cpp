/*
 * Draws one gift from a tier and books it in the preference store or the product catalogue. Kinds
 * that are off or have an empty list are ruled out first; then a kind is rolled until a usable one
 * comes up, and an entry of its list is picked. The returned message is logged on each way out.
 */
#include "menus/RandomCardTier.h"

#include "app/PreferenceKeys.h"
#include "app/QENTGameplaySettings.h"
#include "menus/DailyReward.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

namespace {

std::string logged(std::string message) {
    kb::logInfo(message);
    return message;
}

}  // namespace

std::string RandomCardTier::GiveRandomGift(kb::Runtime& runtime, kb::Random& random) const {
    auto& store = runtime.store();
    auto& products = QENTGameplaySettings::getProducts(runtime);
    // An id outside the catalogue gives null, which the draw below treats like a product that
    // cannot be bought.
    auto product = [&](int id) -> ProductInfo* {
        if (id < 0 || id >= static_cast<int>(products.size())) return nullptr;
        return &products[static_cast<size_t>(id)];
    };
    // A kind switched on with nothing to draw from is a content error: it is skipped.
    const bool coins = GiveCoins && !Coins.empty();
    const bool diamonds = GiveDiamonds && !Diamonds.empty();
    const bool anyProduct = GiveProduct && !ProductIds.empty();
    if (GiveCoins != coins || GiveDiamonds != diamonds || GiveProduct != anyProduct)
        kb::logError("RandomCardTier: a gift kind is switched on with an empty list; it is skipped");
    while (true) {
        if (!coins && !diamonds && !anyProduct) return logged(kNoGift);
        // Rolls 0, 1 or 2; a roll for a kind that is off matches no branch and is rolled again.
        // With products off, the 0s are discarded and coins and diamonds keep equal chances.
        const int k = random.range(0, 3);
        if (k == 2 && diamonds) {
            const int amount = Diamonds[static_cast<size_t>(random.range(0, static_cast<int>(Diamonds.size())))];
            store.setInt(keys::TotalDiamonds, store.getInt(keys::TotalDiamonds) + amount);
            return logged(DailyReward::kMessage + std::to_string(amount) + " Diamonds");
        }
        if (k == 1 && coins) {
            const int amount = Coins[static_cast<size_t>(random.range(0, static_cast<int>(Coins.size())))];
            store.setInt(keys::TotalCoins, store.getInt(keys::TotalCoins) + amount);
            return logged(DailyReward::kMessage + std::to_string(amount) + " Coins");
        }
        if (k == 0 && anyProduct) {
            ProductInfo* p = product(ProductIds[static_cast<size_t>(random.range(0, static_cast<int>(ProductIds.size())))]);
            if (p && p->CanPurchase()) {
                p->UpdatePurchase(runtime);
                return logged(DailyReward::kMessage + p->ProductName);
            }
            // With coins or diamonds usable, a refused product just leads to another roll. With
            // products alone, the list is scanned for a consumable or unbought one, since
            // otherwise the loop would have no way to end.
            if (!coins && !diamonds) {
                bool anyLeft = false;
                for (int id : ProductIds)
                    if (ProductInfo* q = product(id); q && (q->Consumeable || q->PurchasedCount == 0)) anyLeft = true;
                if (!anyLeft) return logged(kNoGiftLeft);
            }
        }
    }
}

}  // namespace kerbside
