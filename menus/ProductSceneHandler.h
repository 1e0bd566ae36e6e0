#pragma once
// The "ProductPurchase" scene's back button: it returns to the scene stored under
// "ProductBackScene" by whoever opened it (the main menu when nothing is stored).

#include "platform/core/Component.h"

namespace kerbside {

class ProductSceneHandler : public kb::Component {
    KB_COMPONENT(ProductSceneHandler)
public:
    void StoreBackPressed();

    const kb::OperationTable& operations() const override;
};

}  // namespace kerbside
