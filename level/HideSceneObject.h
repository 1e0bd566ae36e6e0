#pragma once
// Hides its own object (bound from content: buttons, animation events).

#include "platform/core/Component.h"

namespace kerbside {

class HideSceneObject : public kb::Component {
    KB_COMPONENT(HideSceneObject)
public:
    void HideObject();

    const kb::OperationTable& operations() const override;
};

}  // namespace kerbside
