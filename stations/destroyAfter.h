#pragma once
// Removes its object a fixed time of game time after it became active
// (short-lived effects).

#include "platform/core/Component.h"

namespace kerbside {

class destroyAfter : public kb::Component {
    KB_COMPONENT(destroyAfter)
public:
    float destroyTime = 5.f;  ///< seconds
    float timer = 0.f;        ///< seconds counted so far

protected:
    void onUpdate() override;

private:
    bool requested_ = false;
};

}  // namespace kerbside
