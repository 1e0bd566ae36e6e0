#pragma once
// The driving controls of the gameplay screen: the on-screen pedals and
// steering buttons and the keyboard's axes ("Vertical": W/S, "Horizontal":
// A/D) drive the bus, Space holds the handbrake, and the gear keys (R or 1
// reverse, P, N or 2 park, F or 3 drive) move the gear lever, a scrollbar
// whose value-changed event sets the gear. While the controls are hidden (the
// station sequences), the pedals are released.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Button;
class DashboardInputs;
class Scrollbar;
class VehicleController;
}  // namespace kb

namespace kerbside {

class DriverControls : public kb::Component {
    KB_COMPONENT(DriverControls)
public:
    /// Gear lever values (the dashboard's lever: drive, neutral/park, reverse).
    static constexpr float kLeverDrive = 0.f;
    static constexpr float kLeverPark = 0.5f;
    static constexpr float kLeverReverse = 1.f;

    kb::Handle<kb::DashboardInputs> inputs;  ///< reads and drives the player's bus
    kb::Handle<kb::Scrollbar> gearLever;
    kb::Handle<kb::Button> throttlePedal;
    kb::Handle<kb::Button> brakePedal;
    kb::Handle<kb::Button> steerLeft;
    kb::Handle<kb::Button> steerRight;

protected:
    void onUpdate() override;
    void onDisable() override;

private:
    kb::VehicleController* vehicle() const;
    void moveLever(float value);
};

}  // namespace kerbside
