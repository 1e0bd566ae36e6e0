/*
 * Runs the shared start-up settings on this component's runtime as it starts.
 */
#include "app/FrameworkStartup.h"

#include "app/QENTGameplaySettings.h"
#include "platform/core/Runtime.h"

namespace kerbside {

void FrameworkStartup::onStart() { QENTGameplaySettings::ApplyStartupSettings(runtime()); }

}  // namespace kerbside
