#pragma once
// One shipped bus on an open road (flat or climbing), driven through the
// player's own driving controls and keyboard: W drives, S brakes, R, P and F
// move the gear lever, each key held as a player holds it. Everything runs
// in game time, one physics step per frame, so the figures are the same on
// any machine. Shared by the handling tests and the handling figures tool.

#include <cmath>

#include "content/buses/BusCatalogue.h"
#include "content/buses/BusTemplates.h"
#include "level/DriverControls.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/vehicle/DashboardInputs.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/platform/vehicle/TestBus.h"

namespace kbtest {

class HandlingProbe {
public:
    static constexpr double kStep = kb::Time::kFixedDeltaTime;
    static constexpr double kLimit = 20.0;  ///< seconds any one manoeuvre may take

    /// The bus settled at rest on the road, engine running, in drive. On a
    /// slope it faces uphill, held on the brake key while it settles.
    explicit HandlingProbe(const content::BusSpec& spec, float slopeDeg = 0.f) {
        buildRoad(rt, 1000.f, 50.f, slopeDeg);
        {
            kb::Runtime::BuildScope scope(rt);
            root = content::buildBus(rt, spec).root.get();
            auto& driver = rt.createObject("Driver");
            auto& dash = driver.addComponent<kb::DashboardInputs>();
            bus = root->getComponent<kb::VehicleController>();
            dash.vehicle = kb::Handle<kb::VehicleController>(bus);
            driver.addComponent<kerbside::DriverControls>().inputs = kb::Handle<kb::DashboardInputs>(dash);
        }
        const float z = slopeDeg == 0.f ? -900.f : -300.f;
        root->transform().setPositionAndRotation({0, z * std::tan(slopeDeg * kb::kDegToRad), z},
                                                 kb::eulerToQuat({-slopeDeg, 0, 0}));
        bus->engineRunning = true;
        hold(kb::Key::S, 2.0);
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) rt.advanceFrame(kStep);
    }
    kb::Input& input() { return rt.get<kb::Input>(); }
    kb::Vec3 position() const { return root->transform().position(); }
    float forwardKmh() const { return bus->forwardSpeedKmh(); }
    bool stopped() const { return bus->currentSpeedKmh() < 0.1f; }

    /// Holds a key for some seconds of game time.
    void hold(kb::Key key, double seconds) {
        input().pressKey(key);
        steps(static_cast<int>(seconds / kStep));
        input().releaseKey(key);
        steps(1);
    }
    /// Presses a key for one step (the gear keys).
    void tap(kb::Key key) { hold(key, 0); }

    /// Brings the bus to a steady forward speed (km/h) in drive, with a
    /// speed keeper on the pedal axis, then hands the pedals back to the keys.
    void cruise(float kmh) {
        tap(kb::Key::F);
        for (int i = 0; i < static_cast<int>((2.0 + kmh / 8.0) / kStep); ++i) {
            input().setAxisOverride("Vertical", std::clamp((kmh - forwardKmh()) * 0.5f, -1.f, 1.f));
            steps(1);
        }
        input().clearAxisOverride("Vertical");
    }

    /// Metres from the moment the brake key goes down at a steady fromKmh to
    /// a standstill; -1 if the bus has not stopped within the limit.
    double stoppingDistance(float fromKmh) { return runOut(fromKmh, kb::Key::S); }

    /// Metres the bus rolls on from a steady fromKmh once every pedal key is
    /// up (the lever stays in drive); -1 if it has not stopped in the limit.
    double coastingDistance(float fromKmh) { return runOut(fromKmh, kb::Key::None); }

    /// Metres the bus runs on from a steady fromKmh once the P key is pressed
    /// and every pedal key is up; -1 if it has not stopped in the limit.
    double parkedRollOut(float fromKmh) { return runOut(fromKmh, kb::Key::P); }

    /// Seconds from standstill with R pressed and then W held until the bus
    /// backs at toKmh; -1 if it does not within the limit.
    double reverseTime(float toKmh) {
        tap(kb::Key::R);
        input().pressKey(kb::Key::W);
        double taken = -1;
        for (int i = 1; i <= static_cast<int>(kLimit / kStep); ++i) {
            steps(1);
            if (-forwardKmh() >= toKmh) {
                taken = i * kStep;
                break;
            }
        }
        input().releaseKey(kb::Key::W);
        hold(kb::Key::S, 1.0);
        tap(kb::Key::F);
        return taken;
    }

    /// Metres the bus moves from a standstill in drive when W is tapped for
    /// some seconds of game time and let go, until it stands again; -1 if it
    /// has not stopped within the limit.
    double tapDistance(double seconds) {
        hold(kb::Key::S, 1.0);
        tap(kb::Key::F);
        const kb::Vec3 from = position();
        hold(kb::Key::W, seconds);
        const double moved = distanceWhenStopped(from);
        hold(kb::Key::S, 0.5);
        return moved;
    }

    /// Metres the bus moves over some seconds of game time after it was
    /// stopped with the brake key, put in P and every key let go.
    double parkedCreep(double seconds) {
        hold(kb::Key::S, 1.0);
        tap(kb::Key::P);
        steps(25);  // the springs take the load the brake held
        const kb::Vec3 from = position();
        steps(static_cast<int>(seconds / kStep));
        const double moved = glm::length(position() - from);
        tap(kb::Key::F);
        return moved;
    }

    kb::Runtime rt;
    kb::GameObject* root = nullptr;
    kb::VehicleController* bus = nullptr;

private:
    /// Metres from `from` once the bus stands still, stepping at most kLimit
    /// seconds of game time; -1 if it never stops.
    double distanceWhenStopped(const kb::Vec3& from) {
        for (int i = 0; i < static_cast<int>(kLimit / kStep); ++i) {
            if (stopped()) return glm::length(position() - from);
            steps(1);
        }
        return -1;
    }

    double runOut(float fromKmh, kb::Key key) {
        cruise(fromKmh);
        const kb::Vec3 from = position();
        const bool pedal = key == kb::Key::S;
        if (pedal) input().pressKey(key);
        else if (key != kb::Key::None) tap(key);
        const double moved = distanceWhenStopped(from);
        if (pedal) input().releaseKey(key);
        hold(kb::Key::S, 0.5);
        tap(kb::Key::F);
        return moved;
    }
};

}  // namespace kbtest
