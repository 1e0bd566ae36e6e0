#pragma once
// A runtime stepped one physics step per frame, with a road and a bus.

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/vehicle/TestBus.h"
#include "tests/support/RuntimeFixture.h"

namespace kbtest {

class VehicleFixture : public RuntimeFixture {
protected:
    static constexpr double kStep = kb::Time::kFixedDeltaTime;

    void steps(int n) { frames(n, kStep); }

    /// Steps until pred holds or the limit passes; returns the seconds taken (or -1).
    template <class Pred>
    double secondsUntil(Pred pred, double limit) {
        for (int i = 1; i <= static_cast<int>(limit / kStep); ++i) {
            steps(1);
            if (pred()) return i * kStep;
        }
        return -1;
    }

    /// Keeps a forward speed with the pedals for n steps.
    void holdSpeed(CityBus& bus, float kmh, int n) {
        for (int i = 0; i < n; ++i) {
            bus.controller->setThrottle(std::clamp((kmh - bus.controller->forwardSpeedKmh()) * 0.5f, -1.f, 1.f));
            steps(1);
        }
    }

    /// Full throttle until the bus reaches kmh (at most 30 s).
    void driveUpTo(CityBus& bus, float kmh) {
        bus.controller->setThrottle(1);
        secondsUntil([&] { return bus.controller->forwardSpeedKmh() >= kmh; }, 30);
    }
};

}  // namespace kbtest
