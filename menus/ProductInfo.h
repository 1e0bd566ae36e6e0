#pragma once
// One product of the catalogue held by the shipped settings object: what it
// is, what it costs, and how many units the player owns (a copy of the count
// kept in the store under "Product" + id).
//
// This holds the record and its owned-count reload, which the settings object
// needs; buying and the product cells come with the product-purchase scene.

#include <string>

#include "platform/core/Handle.h"

namespace kb {
class PreferenceStore;
}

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
};

}  // namespace kerbside
