#pragma once
// The "Store" scene's back button: it returns to the scene stored under
// "StoreBackScene" by whoever opened it (the main menu when nothing is stored).

#include "platform/core/Component.h"

namespace kerbside {

class StoreSceneHandler : public kb::Component {
    KB_COMPONENT(StoreSceneHandler)
public:
    void StoreBackPressed();

    const kb::OperationTable& operations() const override;
};

}  // namespace kerbside
