#pragma once
// One cell of the product-purchase scene: the labels, pictures and buy buttons
// that ProductInfo::RefreshUI fills for the product it shows.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Button;
class Image;
class Text;
}  // namespace kb

namespace kerbside {

class ProductUI : public kb::Component {
    KB_COMPONENT(ProductUI)
public:
    kb::Handle<kb::Text> PriceInCoins;
    kb::Handle<kb::Text> PriceInDiamonds;
    kb::Handle<kb::Text> Name;
    kb::Handle<kb::Text> ConsumablePurchasedCount;
    kb::Handle<kb::Text> Ammount;
    kb::Handle<kb::Text> DebugStat;  ///< the status line ("Consumeable  Purchase with  Coins ")
    kb::Handle<kb::GameObject> NonConsumableLockedImage;
    kb::Handle<kb::GameObject> NonConsumablePurchasedImage;
    kb::Handle<kb::Image> Icon;
    kb::Handle<kb::Button> CoinPurchaseButton;
    kb::Handle<kb::Button> DiamondPurchaseButton;

    /// The cell's own button hooks; buying goes through ProductsPurchaseHandler.
    void PurchasedWithCoins() {}
    void PurchasedWithDiamonds() {}

    const kb::OperationTable& operations() const override;
};

}  // namespace kerbside
