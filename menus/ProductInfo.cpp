/*
 * Sells and displays one catalogue product, with its owned count held in memory and in the store.
 * A purchase checks the currency, the balance and CanPurchase; UpdatePurchase then raises the
 * count, redraws the cell and stores the count. The balance is kept only in the store and read
 * afresh for each attempt. RefreshUI draws from the count in memory, so RefreshPurchasedCount has
 * to run first when the store may hold a newer one.
 */
#include "menus/ProductInfo.h"

#include "ads/AdsSink.h"
#include "app/PreferenceKeys.h"
#include "menus/ProductUI.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace kerbside {

namespace {

void setProductText(const kb::Handle<kb::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}
void setShown(const kb::Handle<kb::GameObject>& object, bool shown) {
    if (auto* go = object.get()) go->setActive(shown);
}
// For a component handle the whole owning object is switched, not just the component. A GameObject
// handle takes the plain overload above, which C++ prefers to a template on an equal match.
template <class T>
void setShown(const kb::Handle<T>& component, bool shown) {
    if (auto* c = component.get()) c->gameObject().setActive(shown);
}

}  // namespace

void ProductInfo::RefreshPurchasedCount(const kb::PreferenceStore& store) {
    PurchasedCount = store.getInt(keys::Product(ProductId));
}

void ProductInfo::Init(kb::Runtime& runtime) {
    RefreshPurchasedCount(runtime.store());
    RefreshUI();
}

bool ProductInfo::CanPurchase() const {
    if (!Consumeable && PurchasedCount != 0) {
        kb::logInfo("Non-Consumable Already Purchased, Cannot Purchase More");
        return false;
    }
    return true;
}

// Checks neither ownership nor balance and takes no payment; that is left to the caller. With an
// amount of 5 and 10 owned, 15 is shown and stored.
void ProductInfo::UpdatePurchase(kb::Runtime& runtime) {
    PurchasedCount += AmmountToAddWhenPurchased;
    RefreshUI();
    runtime.store().setInt(keys::Product(ProductId), PurchasedCount);
}

bool ProductInfo::TryPurchaseWithCoins(kb::Runtime& runtime) {
    auto& store = runtime.store();
    const int coins = store.getInt(keys::TotalCoins);
    kb::logInfo("Trying To Purchase " + std::to_string(ProductId) + " Price  " + std::to_string(PriceInCoins) +
                " Total Coins " + std::to_string(coins));
    if (!PurchaseWithCoins) {
        kb::logInfo("Out 1");
        return false;
    }
    // A balance equal to the price is enough: 200 coins buy a product priced 200 and leave 0.
    if (coins < PriceInCoins) {
        kb::logInfo("Out 2");
        return false;
    }
    // Asked last, so its own log line appears only when the currency and the balance would have
    // allowed the purchase.
    if (!CanPurchase()) {
        kb::logInfo("Out 3");
        return false;
    }
    UpdatePurchase(runtime);
    // The balance is read again here, not taken from the value at the top. Payment follows the
    // grant, the reverse of the diamond purchase.
    store.setInt(keys::TotalCoins, store.getInt(keys::TotalCoins) - PriceInCoins);
    runtime.get<AdsSink>().ratingEvent(kCoinPurchaseEvent);
    return true;
}

bool ProductInfo::TryPurchaseWithDiamonds(kb::Runtime& runtime) {
    auto& store = runtime.store();
    const int diamonds = store.getInt(keys::TotalDiamonds);
    kb::logInfo("Trying To Purchase " + std::to_string(ProductId) + " Price  " + std::to_string(PriceInDiamonds) +
                " Total Diamonds " + std::to_string(diamonds));
    if (!PurchaseWithDiamonds) {
        kb::logInfo("Out 1");
        return false;
    }
    if (diamonds < PriceInDiamonds) {
        kb::logInfo("Out 2");
        return false;
    }
    if (!CanPurchase()) {
        kb::logInfo("Out 3");
        return false;
    }
    // Diamonds are taken first, then the purchase is granted; no rating event.
    store.setInt(keys::TotalDiamonds, store.getInt(keys::TotalDiamonds) - PriceInDiamonds);
    UpdatePurchase(runtime);
    return true;
}

std::string ProductInfo::statusText() const {
    // Same ownership test as in CanPurchase and RefreshUI; the three must agree, or the cell would
    // offer a purchase that is then refused.
    const bool owned = !Consumeable && PurchasedCount != 0;
    const bool buyable = !owned;
    // Each piece brings its own spaces, so two stand between joined pieces. An owned
    // non-consumable gets this first piece alone.
    std::string status = Consumeable ? " Consumeable " : " Non-Consumeable ";
    if (buyable && (PurchaseWithCoins || PurchaseWithDiamonds)) status += " Purchase with ";
    if (buyable && PurchaseWithCoins) status += " Coins ";
    if (buyable && PurchaseWithDiamonds) status += " Diamonds ";
    return status;
}

void ProductInfo::RefreshUI() {
    ProductUI* cell = Product.get();
    if (!cell) return;
    setProductText(cell->Name, ProductName);
    setProductText(cell->Ammount, std::to_string(AmmountToAddWhenPurchased));
    // Cleared only for an owned non-consumable, which hides both buy buttons and both prices
    // whatever currencies it accepts.
    bool buyable = true;
    if (!Consumeable) {
        setShown(cell->ConsumablePurchasedCount, false);
        if (PurchasedCount != 0) {
            setShown(cell->NonConsumableLockedImage, false);
            setShown(cell->NonConsumablePurchasedImage, true);
            buyable = false;
        } else {
            setShown(cell->NonConsumablePurchasedImage, false);
        }
    } else {
        setProductText(cell->ConsumablePurchasedCount, std::to_string(PurchasedCount));
        setShown(cell->NonConsumableLockedImage, false);
        setShown(cell->NonConsumablePurchasedImage, false);
    }
    if (buyable && PurchaseWithCoins) {
        setShown(cell->CoinPurchaseButton, true);
        setProductText(cell->PriceInCoins, std::to_string(PriceInCoins));
    } else {
        setShown(cell->CoinPurchaseButton, false);
        setShown(cell->PriceInCoins, false);
    }
    if (buyable && PurchaseWithDiamonds) {
        setShown(cell->DiamondPurchaseButton, true);
        setProductText(cell->PriceInDiamonds, std::to_string(PriceInDiamonds));
    } else {
        setShown(cell->DiamondPurchaseButton, false);
        setShown(cell->PriceInDiamonds, false);
    }
    setProductText(cell->DebugStat, statusText());
}

}  // namespace kerbside
