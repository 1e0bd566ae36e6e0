#pragma once
// Switches a list of objects on a set time (game seconds) after it starts.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class EnableAfterDelay : public kb::Component {
    KB_COMPONENT(EnableAfterDelay)
public:
    std::vector<kb::Handle<kb::GameObject>> Objects;
    float Delay = 0.f;

    void Enable();
    const kb::OperationTable& operations() const override;

protected:
    void onStart() override { invoke("Enable", Delay); }
};

}  // namespace kerbside
