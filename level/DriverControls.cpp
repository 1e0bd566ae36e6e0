#include "level/DriverControls.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/DashboardInputs.h"
#include "platform/vehicle/VehicleController.h"

namespace kerbside {

namespace {
bool held(const kb::Handle<kb::Button>& button) {
    auto* b = button.get();
    return b && b->isActiveAndEnabled() && b->state() == kb::SelectionState::Pressed;
}
}  // namespace

kb::VehicleController* DriverControls::vehicle() const {
    auto* dash = inputs.get();
    return dash ? dash->target() : nullptr;
}

void DriverControls::moveLever(float value) {
    if (auto* lever = gearLever.get()) lever->setValue(value);            // its event sets the gear
    else if (auto* dash = inputs.get()) dash->GearLever(value);
}

void DriverControls::onUpdate() {
    auto* bus = vehicle();
    if (!bus) return;
    auto& input = runtime().get<kb::Input>();

    float pedal = input.getAxis("Vertical");
    if (held(throttlePedal)) pedal = 1.f;
    if (held(brakePedal)) pedal = -1.f;
    float steer = input.getAxis("Horizontal");
    if (held(steerLeft)) steer = -1.f;
    if (held(steerRight)) steer = 1.f;

    // Forward pedal drives in D and R alike; the back pedal brakes.
    bus->setThrottle(std::max(0.f, pedal));
    bus->setBrake(std::max(0.f, -pedal));
    bus->setSteering(steer);
    bus->setHandbrake(input.getKey(kb::Key::Space));

    // D steers (with A), so drive is F; the digits run reverse, park, drive.
    if (input.getKeyDown(kb::Key::F) || input.getKeyDown(kb::Key::Digit3)) moveLever(kLeverDrive);
    if (input.getKeyDown(kb::Key::P) || input.getKeyDown(kb::Key::N) || input.getKeyDown(kb::Key::Digit2))
        moveLever(kLeverPark);
    if (input.getKeyDown(kb::Key::R) || input.getKeyDown(kb::Key::Digit1)) moveLever(kLeverReverse);
}

void DriverControls::onDisable() {
    if (auto* bus = vehicle()) {
        bus->setThrottle(0.f);
        bus->setBrake(0.f);
    }
}

}  // namespace kerbside
