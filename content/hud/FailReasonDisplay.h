#pragma once
// The fail screen's line that says why the level failed ("Time's up", "You
// left the road", ...), read from the gameplay controller each time the
// screen is shown.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace content {

class FailReasonDisplay : public kb::Component {
    KB_COMPONENT(FailReasonDisplay)
public:
    kb::Handle<kb::Text> Label;

protected:
    void onEnable() override;
};

}  // namespace content
