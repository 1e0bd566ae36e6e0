#pragma once
// The product-purchase scene's controller: one cell per listed product, made
// from the cell template under the cells' parent when the scene starts, with
// its buy buttons bound to the product's id.

#include <string>
#include <vector>

#include "menus/ProductDisplay.h"
#include "menus/ProductInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class ProductsPurchaseHandler : public kb::Component {
    KB_COMPONENT(ProductsPurchaseHandler)
public:
    std::vector<ProductDisplay> Products;     ///< the products shown, in order
    kb::Handle<kb::GameObject> ProducUIParent;  ///< parent of the cells
    std::string ProductUICell;                ///< template of one cell (with a ProductUI)

    /// The settings' catalogue, taken (owned counts reloaded) when the scene starts.
    std::vector<ProductInfo>& ProductsGPSettings();

    void PurchaseProductWithCoinsWithProductId(int productId);
    void PurchaseProductWithDiamondsWithProductId(int productId);

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
};

}  // namespace kerbside
