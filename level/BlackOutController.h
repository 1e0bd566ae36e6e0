#pragma once
// Ends the start-of-driving fade: hides its own object.

#include "platform/core/Component.h"

namespace kerbside {

class BlackOutController : public kb::Component {
    KB_COMPONENT(BlackOutController)
public:
    void HideBlackOUT();

    const kb::OperationTable& operations() const override;
};

}  // namespace kerbside
