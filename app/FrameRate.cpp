/*
 * Passes the component's vSync count and target frame rate to the application when it starts.
 */
#include "app/FrameRate.h"

#include "platform/app/Application.h"
#include "platform/core/Runtime.h"

namespace kerbside {

void FrameRate::onStart() {
    auto& app = runtime().get<kb::Application>();
    app.setVSyncCount(static_cast<int>(vSync));
    app.setTargetFrameRate(TargetFrameRate);
}

}  // namespace kerbside
