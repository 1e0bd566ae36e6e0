/*
 * Builds the purchase scene's cells from the settings' catalogue and turns button presses into
 * purchases. At start each listed product is linked to a new cell, drawn, and its buttons bound to
 * its id. A press finds the product by that id, and ProductInfo does the buying and redraws the
 * linked cell.
 */
#include "menus/ProductsPurchaseHandler.h"

#include "app/QENTGameplaySettings.h"
#include "menus/ProductUI.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"

namespace kerbside {

// The names must match the strings that onStart binds to the buy buttons.
const kb::OperationTable& ProductsPurchaseHandler::operations() const {
    using H = ProductsPurchaseHandler;
    static const auto table = kb::OperationTable::of<H>({
        {"PurchaseProductWithCoinsWithProductId", &H::PurchaseProductWithCoinsWithProductId},
        {"PurchaseProductWithDiamondsWithProductId", &H::PurchaseProductWithDiamondsWithProductId},
    });
    return table;
}

std::vector<ProductInfo>& ProductsPurchaseHandler::ProductsGPSettings() {
    return QENTGameplaySettings::Instance(runtime()).Products;
}

void ProductsPurchaseHandler::onStart() {
    auto& products = QENTGameplaySettings::getProducts(runtime());
    kb::GameObject* parent = ProducUIParent.get();
    for (const ProductDisplay& d : Products) {
        // The listed id serves as an index into the catalogue: with 4 products, 0 to 3 are
        // accepted.
        if (d.ProductId < 0 || d.ProductId >= static_cast<int>(products.size())) {
            kb::logError("ProductsPurchaseHandler: there is no product " + std::to_string(d.ProductId) +
                         " in the catalogue; its cell is left out");
            continue;
        }
        kb::GameObject* cell = runtime().instantiate(ProductUICell, {}, kb::Quat(1, 0, 0, 0),
                                                     parent ? &parent->transform() : nullptr);
        ProductUI* ui = cell ? cell->getComponent<ProductUI>() : nullptr;
        if (!ui) {
            kb::logError("ProductsPurchaseHandler: the cell template \"" + ProductUICell + "\" makes no product cell");
            continue;
        }
        ProductInfo& product = products[static_cast<size_t>(d.ProductId)];
        // Linked before RefreshUI, which does nothing without a cell; the count is reloaded in
        // between so that the first drawing shows the stored value.
        product.Product = *ui;
        product.RefreshPurchasedCount(runtime().store());
        product.RefreshUI();
        // The buttons carry the product's own id, not the index, because the purchase methods
        // search by it.
        const int id = product.ProductId;
        if (auto* coins = ui->CoinPurchaseButton.get())
            coins->onClick.bind(*this, "PurchaseProductWithCoinsWithProductId", kb::Arg(id));
        if (auto* diamonds = ui->DiamondPurchaseButton.get())
            diamonds->onClick.bind(*this, "PurchaseProductWithDiamondsWithProductId", kb::Arg(id));
        if (auto* icon = ui->Icon.get()) icon->sprite = d.Icon;
    }
}

void ProductsPurchaseHandler::PurchaseProductWithCoinsWithProductId(int productId) {
    // The search does not stop at the first match, so ids have to be unique for one press to make
    // one purchase.
    for (ProductInfo& p : ProductsGPSettings())
        if (p.ProductId == productId) p.TryPurchaseWithCoins(runtime());
}

void ProductsPurchaseHandler::PurchaseProductWithDiamondsWithProductId(int productId) {
    for (ProductInfo& p : ProductsGPSettings())
        if (p.ProductId == productId) p.TryPurchaseWithDiamonds(runtime());
}

}  // namespace kerbside
