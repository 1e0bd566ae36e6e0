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
#include "stations/PerfectParking.h"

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
        if (auto* wheel = steeringWheel.get(); wheel && wheel->isActiveAndEnabled())
            if (std::fabs(wheel->value()) > std::fabs(steer)) steer = wheel->value();
    } else {
        if (held(steerLeft)) steer = -1.f;
        if (held(steerRight)) steer = 1.f;
    }
    return steer;
}

void DriverControls::springWheelBack() {
    if (!kb::VehicleController::useSteeringWheel || kb::VehicleController::useTiltSteering) return;
    auto* wheel = steeringWheel.get();
    if (!wheel || !wheel->isActiveAndEnabled()) return;
    if (!wheel->isPressed() && wheel->value() != 0.f) {
        // Let go, the wheel turns back to the centre on real time (menus may slow the game).
        const float back = kWheelReturn * static_cast<float>(runtime().time().unscaledDeltaTime());
        const float v = wheel->value();
        wheel->setValue(std::fabs(v) <= back ? 0.f : v - std::copysign(back, v), false);
    }
    if (auto* art = steeringWheelArt.get()) art->transform().setLocalEulerAngles({0, 0, -kWheelArtLock * wheel->value()});
}

void DriverControls::gearKeys() {
    auto& input = runtime().get<kb::Input>();
    // D steers (with A), so drive is F; the digits run reverse, park, drive.
    if (input.getKeyDown(kb::Key::F) || input.getKeyDown(kb::Key::Digit3)) moveLever(kLeverDrive);
    if (input.getKeyDown(kb::Key::P) || input.getKeyDown(kb::Key::N) || input.getKeyDown(kb::Key::Digit2))
        moveLever(kLeverPark);
    if (input.getKeyDown(kb::Key::R) || input.getKeyDown(kb::Key::Digit1)) moveLever(kLeverReverse);
}

void DriverControls::onUpdate() {
    springWheelBack();
    // A gear key pressed in a frame that held no physics step moves the lever
    // here, before the next step; in other frames the step already did (the
    // lever ignores a move to where it stands).
    if (vehicle()) gearKeys();
}

float DriverControls::keyThrottle(bool held, const kb::VehicleController& bus, float dt) {
    if (!held) {
        throttleHeld_ = 0.f;
        // A tap that ends while creeping lets go at once: the step is as long as the tap.
        throttleKeys_ = creeping_ ? 0.f : kb::moveTowards(throttleKeys_, 0.f, kKeyEaseRate * dt);
        creeping_ = false;
        return throttleKeys_;
    }
    // Touching a bay's corner the bus is being placed: it creeps for as long
    // as W is held, in reverse too, so the guide's metres are a steady walk.
    // Elsewhere reverse keeps its full pull from a standstill.
    const bool inBay = PerfectParking::counter > 0;
    if (throttleHeld_ == 0.f)
        creeping_ = std::fabs(bus.currentSpeedKmh()) < kCreepBelowKmh &&
                    (bus.gear() == kb::Gear::Drive || (bus.gear() == kb::Gear::Reverse && inBay));
    throttleHeld_ += dt;
    if (creeping_ && throttleHeld_ > kCreepSeconds && !inBay) creeping_ = false;  // held on: drive away
    if (creeping_) {
        // Held on in a bay past the first second, the crawl quickens to a walk.
        const float crawl = throttleHeld_ > kCreepSeconds ? kBayWalkKmh : kCreepKmh;
        const float wanted = std::clamp((crawl - std::fabs(bus.currentSpeedKmh())) / kCreepBandKmh, 0.f, 1.f);
        throttleKeys_ = kb::moveTowards(throttleKeys_, wanted, kCreepEaseRate * dt);
    } else {
        throttleKeys_ = kb::moveTowards(throttleKeys_, 1.f, kKeyEaseRate * dt);
    }
    return throttleKeys_;
}

void DriverControls::onFixedUpdate() {
    auto* bus = vehicle();
    if (!bus) return;
    auto& input = runtime().get<kb::Input>();
    const float dt = static_cast<float>(runtime().time().deltaTime());
    gearKeys();  // the first step after a gear key already runs in the new gear

    // The throttle eases in and out with its key; the brake follows its key
    // exactly, biting as S goes down and letting go as it comes up, so a tap
    // of S stops the bus where the player sees it. The driver (autoplay, the
    // handling probe) sets the axes outright and is taken as it stands.
    const float keys = input.getAxisRaw("Vertical");
    float pedal = keys;
    if (!input.axisOverridden("Vertical")) {
        pedal = keys < 0.f ? keys : keyThrottle(keys > 0.f, *bus, dt);
    }
    if (held(throttlePedal)) pedal = 1.f;
    if (held(brakePedal)) pedal = -1.f;

    float steerKeys = input.getAxisRaw("Horizontal");
    if (!input.axisOverridden("Horizontal")) {
        if (steerKeys * steeringKeys_ < 0.f) steeringKeys_ = 0.f;  // through the centre at once
        steeringKeys_ = kb::moveTowards(steeringKeys_, steerKeys, kKeyEaseRate * dt);
        steerKeys = steeringKeys_;
    }
    const float steer = steeringInput(steerKeys);

    // Forward pedal drives in D and R alike; the back pedal brakes.
    bus->setThrottle(std::max(0.f, pedal));
    bus->setBrake(std::max(0.f, -pedal));
    bus->setSteering(steer);
    bus->setHandbrake(input.getKey(kb::Key::Space));
}

void DriverControls::onDisable() {
    throttleKeys_ = steeringKeys_ = throttleHeld_ = 0.f;
    creeping_ = false;
    if (auto* bus = vehicle()) {
        bus->setThrottle(0.f);
        bus->setBrake(0.f);
    }
}

}  // namespace kerbside
