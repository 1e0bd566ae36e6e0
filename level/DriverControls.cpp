#include "level/DriverControls.h"

#include <algorithm>
#include <cmath>

#include "app/PlayerOptions.h"
#include "app/PreferenceKeys.h"
#include "platform/store/PreferenceStore.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/DashboardInputs.h"
#include "platform/vehicle/VehicleController.h"

namespace kerbside {

namespace {
bool held(const kb::Handle<kb::Button>& button) {
    auto* b = button.get();
    return b && b->isActiveAndEnabled() && b->isPressed();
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

void DriverControls::onStart() {
    options::applySteeringFlags(runtime().store().getInt(keys::Controls));
    showSteeringMode();
}

void DriverControls::showSteeringMode() {
    const bool wheel = kb::VehicleController::useSteeringWheel && !kb::VehicleController::useTiltSteering;
    const bool buttons = !kb::VehicleController::useSteeringWheel && !kb::VehicleController::useTiltSteering;
    for (auto* b : {steerLeft.get(), steerRight.get()})
        if (b) b->gameObject().setActive(buttons);
    if (auto* w = steeringWheel.get()) w->gameObject().setActive(wheel);
}

float DriverControls::steeringInput(float keys) {
    float steer = keys;
    if (kb::VehicleController::useTiltSteering) {
        const float tilt = runtime().get<kb::Input>().acceleration().x / kFullLockTilt;
        // In the window the mouse stands in for the tilt; pressing a pedal is not a turn.
        const bool onControls = runtime().get<kb::EventSystem>().isPointerOverUI();
        if (!onControls && std::fabs(tilt) > std::fabs(steer)) steer = std::clamp(tilt, -1.f, 1.f);
    } else if (kb::VehicleController::useSteeringWheel) {
        if (auto* wheel = steeringWheel.get(); wheel && wheel->isActiveAndEnabled()) {
            if (!wheel->isPressed() && wheel->value() != 0.f) {
                // Let go, the wheel turns back to the centre on real time (menus may slow the game).
                const float back = kWheelReturn * static_cast<float>(runtime().time().unscaledDeltaTime());
                const float v = wheel->value();
                wheel->setValue(std::fabs(v) <= back ? 0.f : v - std::copysign(back, v), false);
            }
            if (auto* art = steeringWheelArt.get()) art->transform().setLocalEulerAngles({0, 0, -kWheelArtLock * wheel->value()});
            if (std::fabs(wheel->value()) > std::fabs(steer)) steer = wheel->value();
        }
    } else {
        if (held(steerLeft)) steer = -1.f;
        if (held(steerRight)) steer = 1.f;
    }
    return steer;
}

void DriverControls::onUpdate() {
    auto* bus = vehicle();
    if (!bus) return;
    auto& input = runtime().get<kb::Input>();

    float pedal = input.getAxis("Vertical");
    // The throttle eases in and out with its key; the brake follows its key
    // exactly, biting as S goes down and letting go as it comes up, so a tap
    // of S stops the bus where the player sees it.
    const float keys = input.getAxisRaw("Vertical");
    pedal = keys < 0.f ? keys : std::max(pedal, 0.f);
    if (held(throttlePedal)) pedal = 1.f;
    if (held(brakePedal)) pedal = -1.f;
    const float steer = steeringInput(input.getAxis("Horizontal"));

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
