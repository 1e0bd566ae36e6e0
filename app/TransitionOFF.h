#pragma once
// Hides a transition object (bound to the end of its animation).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class TransitionOFF : public kb::Component {
    KB_COMPONENT(TransitionOFF)
public:
    kb::Handle<kb::GameObject> Image;

    void HideTransitionObject() {
        if (auto* go = Image.get()) go->setActive(false);
    }
    const kb::OperationTable& operations() const override;
};

}  // namespace kerbside
