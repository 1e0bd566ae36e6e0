#pragma once
// Sets an animator boolean after a delay and, unless the duration is
// negative, sets it back after the duration.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Animator;
}

namespace kerbside {

class SetState : public kb::Component {
    KB_COMPONENT(SetState)
public:
    kb::Handle<kb::Animator> Anim;
    float Duration = 3.f;  ///< negative: never set back
    std::string boolStateName = "LookLeft";
    bool value = true;
    float Delay = 0.f;

    void Perform();
    void TurnOff();
    const kb::OperationTable& operations() const override;

protected:
    void onStart() override { invoke("Perform", Delay); }
};

}  // namespace kerbside
