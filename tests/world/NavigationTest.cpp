// The route read-outs: the clock and arrival texts, the rounded distance to the
// drop-off point and the speed, and the pickup pointer.

#include <gtest/gtest.h>

#include "level/GameplayController.h"
#include "passengers/PassengersDropHandler.h"
#include "passengers/PassengersPickHandler.h"
#include "platform/app/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"
#include "world/NavigationController.h"
#include "world/Tester.h"

using kb::LocalDateTime;
using kerbside::NavigationController;

TEST(NavigationTexts, ClockEtaDistanceAndSpeedForms) {
    // 2026-12-24 is a Thursday.
    EXPECT_EQ(NavigationController::clockText({2026, 12, 24, 14, 7}), "Thu 14:7");
    EXPECT_EQ(NavigationController::clockText({2026, 12, 21, 9, 5}), "Mon 9:5");
    EXPECT_EQ(NavigationController::clockText({2026, 12, 27, 0, 0}), "Sun 0:0");
    // 9000 units are 2.5 minutes; past midnight the clock wraps to the next day.
    EXPECT_EQ(NavigationController::etaText({2026, 12, 24, 14, 7}, 9000), "ETA 14:9");
    EXPECT_EQ(NavigationController::etaText({2026, 12, 24, 23, 58}, 18000), "ETA 0:3");
    struct Case {
        float value;
        const char* distance;
        const char* speed;
    };
    const Case cases[] = {{24.5f, "25 Km", "25 km/h"},  {24.49f, "24 Km", "24 km/h"}, {0.f, "0 Km", "0 km/h"},
                          {-2.5f, "-3 Km", "-3 km/h"}, {0.5f, "1 Km", "1 km/h"}};
    for (const auto& c : cases) {
        EXPECT_EQ(NavigationController::distanceLabel(c.value), c.distance) << c.value;
        EXPECT_EQ(NavigationController::speedLabel(c.value), c.speed) << c.value;
    }
}

namespace {

/// A level with a pickup and a drop-off point, a bus and the read-outs.
class NavigationFixture : public kbtest::RuntimeFixture {
protected:
    void SetUp() override {
        rt.get<kb::LocalClock>().setFixedNow({2026, 12, 24, 14, 7});
        kb::Runtime::BuildScope scope(rt);
        kb::GameObject& pick = rt.createObject("Pick");
        auto& pickHandler = pick.addComponent<kerbside::PassengersPickHandler>();
        rt.createObject("PickPoint", &pick.transform()).transform().setPosition({0, 0, 300});
        kb::GameObject& drop = rt.createObject("Drop");
        auto& dropHandler = drop.addComponent<kerbside::PassengersDropHandler>();
        rt.createObject("DropPoint", &drop.transform()).transform().setPosition({0, 0, 2450});
        bus = &rt.createObject("Bus");
        gc = &rt.createObject("Controller").addComponent<kerbside::GameplayController>();
        kerbside::LevelInfo level;
        level.time = 9000;
        level.passengersPickController = pickHandler;
        level.passengersDropController = dropHandler;
        gc->Levels.push_back(level);
        gc->currentVehicle = *bus;
        auto& nav = rt.createObject("Navigation").addComponent<NavigationController>();
        nav.gpController = *gc;
        for (auto* t : {&distance, &speed, &date, &eta}) *t = &rt.createObject("Label").addComponent<kb::Text>();
        nav.distanceText = *distance;
        nav.speedText = *speed;
        nav.SystemDate = *date;
        nav.ETA_Text = *eta;
        pointer = &rt.createObject("Pointer");
        pointer->addComponent<kerbside::Tester>();
    }
    kb::LogCapture log;
    kb::GameObject* bus = nullptr;
    kb::GameObject* pointer = nullptr;
    kerbside::GameplayController* gc = nullptr;
    kb::Text *distance = nullptr, *speed = nullptr, *date = nullptr, *eta = nullptr;
};

}  // namespace

TEST_F(NavigationFixture, ShowsTheClockOnceAndTheStraightDistanceEveryFrame) {
    frames(2);
    EXPECT_EQ(date->text, "Thu 14:7");
    EXPECT_EQ(eta->text, "ETA 14:9");
    EXPECT_EQ(distance->text, "25 Km");  // 2450 units: 24.5 goes away from zero

    // The clock was read once: moving it changes nothing shown.
    rt.get<kb::LocalClock>().advance(3600);
    bus->transform().setPosition({0, 0, 2450 - 1249});
    frames(1);
    EXPECT_EQ(date->text, "Thu 14:7");
    EXPECT_EQ(distance->text, "12 Km");

    // Still the drop-off point once the passengers are off.
    gc->Levels[0].isPassengerDropped = true;
    bus->transform().setPosition({0, 0, 2450});
    frames(1);
    EXPECT_EQ(distance->text, "0 Km");
}

TEST_F(NavigationFixture, PointerFacesThePickupPointAllLevel) {
    pointer->transform().setPosition({300, 0, 300});
    frames(1);
    const kb::Vec3 f = pointer->transform().forward();
    EXPECT_NEAR(f.x, -1.f, 1e-4f);
    EXPECT_NEAR(f.z, 0.f, 1e-4f);
    // After boarding it still points at the pickup stop, not the drop-off.
    gc->Levels[0].isPassengerPicked = false;
    pointer->transform().setPosition({0, 0, 0});
    frames(1);
    EXPECT_NEAR(pointer->transform().forward().z, 1.f, 1e-4f);
}
