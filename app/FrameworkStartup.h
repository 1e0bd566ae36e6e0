#pragma once
// The start-up scene's framework object: applies the shipped frame-rate
// policy and publishes the level count, once per run.

#include "platform/core/Component.h"

namespace kerbside {

class FrameworkStartup : public kb::Component {
    KB_COMPONENT(FrameworkStartup)

protected:
    void onStart() override;
};

}  // namespace kerbside
