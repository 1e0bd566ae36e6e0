#pragma once
// One product of the catalogue held by the shipped settings object: what it
// is, what it costs, and how many units the player owns (a copy of the count
// kept in the store under "Product" + id). Products are bought with the coins
// and diamonds earned in play, never with money, and granted by daily rewards
// and gift cards; a non-consumable is owned once and never again.

#include <string>

#include "platform/core/Handle.h"

namespace kb {
class PreferenceStore;
class Runtime;
}  // namespace kb

namespace kerbside {

class ProductUI;

struct ProductInfo {
    int ProductId = 0;                  ///< position in the catalogue
    std::string ProductName;
    bool Consumeable = true;            ///< counted and rebuyable, or owned once
    int AmmountToAddWhenPurchased = 1;  ///< added to the owned count per purchase or grant
    int PurchasedCount = 0;             ///< owned count, reloaded from the store
    bool PurchaseWithCoins = true;
    bool PurchaseWithDiamonds = false;
    int PriceInCoins = 0;
    int PriceInDiamonds = 0;
    kb::Handle<ProductUI> Product;      ///< the cell showing it, if any

    /// PurchasedCount = the stored owned count.
    void RefreshPurchasedCount(const kb::PreferenceStore& store);
    /// Reloads the count and refreshes the cell.
    void Init(kb::Runtime& runtime);
    /// False (with a log line) for a non-consumable already owned.
    bool CanPurchase() const;
    /// Grants one purchase: the count grows by the amount and is stored.
    void UpdatePurchase(kb::Runtime& runtime);
    /// Buys one purchase for coins; false (and nothing changed) when it cannot.
    bool TryPurchaseWithCoins(kb::Runtime& runtime);
    /// Buys one purchase for diamonds; false (and nothing changed) when it cannot.
    bool TryPurchaseWithDiamonds(kb::Runtime& runtime);
    /// Shows this product on its cell (nothing without one).
    void RefreshUI();
    /// The status text RefreshUI writes to the cell's DebugStat.
    std::string statusText() const;

    /// The rating event reported after every coin purchase.
    static constexpr const char* kCoinPurchaseEvent = "AnyCoinPurchase";
};

}  // namespace kerbside
