// The bus in a level wearing its stored tyres: tyre 0 with no key, the
// stored tyre on all six wheels of a six-wheeler, a stored tyre outside the
// list falling back to tyre 0; the copies hang on the wheel objects the
// vehicle turns and steers (the right-hand ones turned 180 degrees), the
// stock meshes hidden; a puncture hides the fitted front-left tyre with its
// wheel object while the flat tyre shows, and its OK brings it back.

#include <gtest/gtest.h>

#include <string>

#include "app/PreferenceKeys.h"
#include "content/ContentRegistry.h"
#include "content/garage/TyreModels.h"
#include "garage/PlayerVehicleWheels.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PreferenceStore.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "level/GameplayController.h"
#include "stations/typrPunctureScript.h"
#include "tests/support/RuntimeFixture.h"

namespace keys = kerbside::keys;

namespace {

class PlayerVehicleWheelsTest : public kbtest::RuntimeFixture {
protected:
    void SetUp() override { content::registerAll(rt); }
};

TEST_F(PlayerVehicleWheelsTest, TheLevelBusWearsItsStoredTyreOnTheWheelsItsVehicleTurns) {
    const struct {
        int bus;
        int storedTyre;  // -1: no key
        int fittedTyre;
        size_t copies;
    } cases[] = {
        {0, -1, 0, 4},
        {2, 5, 5, 6},
        {1, 42, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("bus " + std::to_string(c.bus));
        rt.store().setInt(keys::SelectedVehicle, c.bus);
        if (c.storedTyre >= 0) rt.store().setInt(keys::WheelNum(c.bus), c.storedTyre);
        kb::LogCapture log;
        rt.openScene("Gameplay");
        seconds(0.5);
        EXPECT_EQ(log.contains("PlayerVehicleWheels: stored tyre 42", kb::LogLevel::Error), c.storedTyre == 42);
        auto* wheels = rt.findObjectOfType<kerbside::PlayerVehicleWheels>();
        ASSERT_NE(wheels, nullptr);
        EXPECT_EQ(wheels->SelectedIndex, c.fittedTyre);
        auto* drive = wheels->gameObject().getComponent<kb::VehicleController>();
        ASSERT_NE(drive, nullptr);
        ASSERT_EQ(wheels->InstantiatedWheels.size(), c.copies);
        ASSERT_EQ(drive->wheels.size(), c.copies);
        for (size_t i = 0; i < c.copies; ++i) {
            kb::GameObject* copy = wheels->InstantiatedWheels[i].get();
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->name(), content::tyreTemplateName(c.fittedTyre));
            // The controller's wheels run front to back, left then right: the fitting order.
            kb::GameObject* wheel = drive->wheels[i].wheel.get();
            EXPECT_EQ(copy->transform().parent(), &wheel->transform()) << i;
            const float turned = i % 2 == 1 ? 180.f : 0.f;
            EXPECT_NEAR(kb::angleBetween(copy->transform().localRotation(), kb::eulerToQuat({0, turned, 0})), 0.f, 0.01f) << i;
            auto* stock = wheel->transform().find("Tyre")->gameObject().getComponent<kb::MeshRenderer>();
            EXPECT_FALSE(stock->enabled()) << i;
            for (auto* r : copy->getComponentsInChildren<kb::MeshRenderer>()) EXPECT_TRUE(r->isActiveAndEnabled());
        }
    }
}

TEST_F(PlayerVehicleWheelsTest, APunctureSwapsTheFittedFrontLeftTyreForTheFlatOneAndOkBringsItBack) {
    rt.store().setInt(keys::SelectedLevel, 6);  // "Glass on the avenue": a puncture zone on the way
    rt.store().setInt(keys::WheelNum(0), 1);
    rt.openScene("Gameplay");
    seconds(1.5);
    auto* gc = rt.findObjectOfType<kerbside::GameplayController>();
    ASSERT_NE(gc, nullptr);
    gc->DestinationSelected_OkClick();
    seconds(1.0);
    auto* zone = rt.findObjectOfType<kerbside::typrPunctureScript>();
    auto* wheels = rt.findObjectOfType<kerbside::PlayerVehicleWheels>();
    ASSERT_TRUE(zone && wheels);
    kb::GameObject* frontTyre = wheels->InstantiatedWheels.front().get();
    ASSERT_NE(frontTyre, nullptr);
    EXPECT_EQ(zone->frontTyre.get(), wheels->Wheel_FL.get());  // the zone swaps the wheel the tyre hangs on
    ASSERT_TRUE(frontTyre->activeInHierarchy());

    kb::GameObject& bus = wheels->gameObject();
    bus.transform().setPositionAndRotation(zone->transform().position() + kb::Vec3(0, 0.05f, 0),
                                           zone->transform().rotation());
    bus.getComponent<kb::Rigidbody>()->setVelocity(kb::Vec3(0));
    frames(4);
    ASSERT_EQ(zone->count, 1);
    EXPECT_FALSE(frontTyre->activeInHierarchy());
    EXPECT_TRUE(zone->puncturedTyre->getComponent<kb::MeshRenderer>()->enabled());
    EXPECT_TRUE(wheels->InstantiatedWheels[1]->activeInHierarchy());  // the other tyres stay
    zone->OkPressed();
    EXPECT_TRUE(frontTyre->activeInHierarchy());
    EXPECT_FALSE(zone->puncturedTyre->getComponent<kb::MeshRenderer>()->enabled());
}

}  // namespace
