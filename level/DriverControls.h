#pragma once
// The driving controls of the gameplay screen: the on-screen pedals and
// steering buttons and the keyboard's axes ("Vertical": W/S, "Horizontal":
// A/D) drive the bus (the throttle eases in with W; the brake follows S at
// once, on and off), Space holds the handbrake, and the gear keys (R or 1
// reverse, P, N or 2 park, F or 3 drive) move the gear lever, a scrollbar
// whose value-changed event sets the gear. While the controls are hidden (the
// station sequences), the pedals are released.
//
// Pedals and steering reach the bus once per physics step, eased on game
// time there, so a key held for some seconds of game time gives the same
// drive whatever the frame rate (a frame may hold no step or several).
//
// The stored steering mode is applied when the controls start (without
// writing it back): buttons show the two steering buttons, the wheel mode an
// on-screen wheel dragged left and right that springs back when let go, tilt
// steers by the device's sideways tilt (the mouse's horizontal position in
// the window). The keyboard and a controller's stick steer in every mode.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Button;
class DashboardInputs;
class Scrollbar;
class Slider;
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
    kb::Handle<kb::Slider> steeringWheel;        ///< -1..1, shown in the wheel mode
    kb::Handle<kb::GameObject> steeringWheelArt; ///< turned with the wheel's value

    /// Sideways tilt (in g) that gives full lock in the tilt mode.
    static constexpr float kFullLockTilt = 0.5f;
    /// Wheel units per second it springs back to the centre when let go.
    static constexpr float kWheelReturn = 3.f;
    /// Degrees the wheel art turns at full lock.
    static constexpr float kWheelArtLock = 135.f;
    /// Units per second of game time the keys' throttle and steering ease in and out.
    static constexpr float kKeyEaseRate = 3.f;
    /// A W press in drive that begins with the bus slower than kCreepBelowKmh
    /// creeps first: for kCreepSeconds of game time the throttle only keeps
    /// the bus under kCreepKmh (full up to kCreepBandKmh below it, none at
    /// it), and a release within them lets go at once, so a short tap moves
    /// the bus a short, even step; held on, it eases up to full throttle as
    /// usual. While the bus touches a corner of a bay it creeps for as long as
    /// W is held, in reverse as well, so the bus is placed at a steady crawl
    /// (kCreepKmh for the first kCreepSeconds, kBayWalkKmh after them).
    static constexpr float kCreepBelowKmh = 3.f;
    static constexpr float kCreepKmh = 2.5f;
    static constexpr float kCreepBandKmh = 1.5f;
    static constexpr float kCreepSeconds = 1.f;
    static constexpr float kBayWalkKmh = 5.f;
    /// Units per second the throttle follows the creep (quicker than kKeyEaseRate).
    static constexpr float kCreepEaseRate = 12.f;

    /// Shows the steering controls of the current vehicle steering flags.
    void showSteeringMode();

protected:
    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;
    void onDisable() override;

private:
    kb::VehicleController* vehicle() const;
    float steeringInput(float keys);
    void springWheelBack();
    void moveLever(float value);
    void gearKeys();
    /// W's throttle this physics step (held: W is down), with the creep from a crawl.
    float keyThrottle(bool held, const kb::VehicleController& bus, float dt);

    float throttleKeys_ = 0.f;  ///< W's throttle, eased per physics step
    float throttleHeld_ = 0.f;  ///< game seconds W has been held
    bool creeping_ = false;     ///< this press of W began at a crawl
    float steeringKeys_ = 0.f;  ///< A/D's steering, eased per physics step
};

}  // namespace kerbside
