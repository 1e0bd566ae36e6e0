#pragma once
// Deactivates its own object (bound from content: buttons, animation events).

#include "platform/core/Component.h"

namespace kerbside {

class DeactiveSceneObject : public kb::Component {
    KB_COMPONENT(DeactiveSceneObject)
public:
    void Deactivate();

    const kb::OperationTable& operations() const override;
};

}  // namespace kerbside
