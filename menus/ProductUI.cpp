/*
 * Publishes the cell's two purchase hooks by name; both have empty bodies, so calling them changes
 * nothing.
 */
#include "menus/ProductUI.h"

namespace kerbside {

const kb::OperationTable& ProductUI::operations() const {
    static const auto table = kb::OperationTable::of<ProductUI>({
        {"PurchasedWithCoins", &ProductUI::PurchasedWithCoins},
        {"PurchasedWithDiamonds", &ProductUI::PurchasedWithDiamonds},
    });
    return table;
}

}  // namespace kerbside
