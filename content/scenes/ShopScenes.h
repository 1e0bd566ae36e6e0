#pragma once
// The "Store" scene (the player's balances, how coins and diamonds are earned,
// back) and the "ProductPurchase" scene (one cell per product of the
// catalogue with its buy buttons, back). Both back buttons return to the
// scene their opener stored; the back key returns to the main menu.

namespace kb {
class Runtime;
}

namespace content {

/// The template of one product cell.
inline constexpr const char* kProductCellTemplate = "ProductUICell";

void registerProductCellTemplate(kb::Runtime& rt);
void buildStoreScene(kb::Runtime& rt);
/// productCount: products in the catalogue; one cell each.
void buildProductPurchaseScene(kb::Runtime& rt, int productCount);

}  // namespace content
