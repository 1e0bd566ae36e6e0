// The wheel panel: the stored tyre (tyre 0 with no key) fitted to the shown
// bus when the garage opens, four or six copies with the right-hand ones
// turned, one set after three highlights, back refitting the stored tyre
// after a locked preview, buying at the exact price and storing under
// "0WheelNum" only on select, and a bus whose tyres went to another bus
// wearing its stored tyres again when the player browses back to it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PreferenceKeys.h"
#include "content/garage/TyreModels.h"
#include "garage/StockWheelMeshes.h"
#include "garage/VehicleLockController.h"
#include "garage/VehicleWheelsController.h"
#include "garage/WheelSelectionManager.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "tests/garage/GarageFixture.h"

namespace keys = kerbside::keys;

namespace {

class WheelSelectionManagerTest : public kbtest::GarageFixture {
protected:
    kerbside::WheelSelectionManager& wheels() { return *rt.findObjectOfType<kerbside::WheelSelectionManager>(); }
    std::vector<kb::GameObject*> wheelObjects(int bus) {
        return kerbside::wheelsInFittingOrder(
            *garage().Vehicles[static_cast<size_t>(bus)]->getComponent<kerbside::VehicleWheelsController>());
    }
    /// The tyre models hanging under each wheel object of a bus, by wheel.
    std::vector<std::vector<std::string>> fitted(int bus) {
        std::vector<std::vector<std::string>> out;
        for (kb::GameObject* w : wheelObjects(bus)) {
            out.emplace_back();
            for (kb::Transform* c : w->transform().children())
                if (c->gameObject().name().rfind("TyreModel", 0) == 0) out.back().push_back(c->gameObject().name());
        }
        return out;
    }
    /// Every wheel of the bus carries exactly one copy of tyre `tyre`.
    void expectWearing(int bus, int tyre) {
        for (const auto& onWheel : fitted(bus))
            EXPECT_EQ(onWheel, std::vector<std::string>{content::tyreTemplateName(tyre)}) << "bus " << bus;
    }
    bool stockShown(int bus) {
        bool any = false;
        for (kb::GameObject* w : wheelObjects(bus))
            if (auto* r = w->transform().find("Tyre")->gameObject().getComponent<kb::MeshRenderer>()) any |= r->enabled();
        return any;
    }
    kerbside::VehicleLockController& tyreLock(int i) {
        return *wheels().WheelButtons[static_cast<size_t>(i)]->getComponent<kerbside::VehicleLockController>();
    }
    void ownBus(int bus) { store().setInt(keys::PurchaseLock(0, "Bus", bus), 1); }
};

TEST_F(WheelSelectionManagerTest, TheGarageOpensWithTheStoredTyreOnFourOrSixWheelsTheRightHandCopiesTurned) {
    const struct {
        int bus;
        int storedTyre;  // -1: no key
        int fittedTyre;
        size_t copies;
    } cases[] = {
        {0, -1, 0, 4},  // first run: tyre 0 on the four-wheel bus
        {2, 3, 3, 6},   // a six-wheeler with its stored tyre
        {4, 99, 0, 6},  // a stored tyre outside the list: tyre 0, with an error line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("bus " + std::to_string(c.bus));
        store().setInt(keys::SelectedVehicle, c.bus);
        if (c.storedTyre >= 0) store().setInt(keys::WheelNum(c.bus), c.storedTyre);
        kb::LogCapture log;
        openGarage();
        EXPECT_EQ(log.contains("WheelSelectionManager: bus 4 has stored tyre 99", kb::LogLevel::Error), c.storedTyre == 99);
        auto& w = wheels();
        EXPECT_EQ(w.SelectedIndex, c.fittedTyre);
        EXPECT_EQ(w.VehicleIndex, c.bus);
        ASSERT_EQ(w.InstantiatedWheels.size(), c.copies);
        const auto places = wheelObjects(c.bus);
        for (size_t i = 0; i < c.copies; ++i) {
            kb::GameObject* copy = w.InstantiatedWheels[i].get();
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->transform().parent(), &places[i]->transform()) << i;
            EXPECT_EQ(copy->transform().localPosition(), kb::Vec3(0, 0, 0));
            const float turned = i % 2 == 1 ? 180.f : 0.f;
            EXPECT_NEAR(kb::angleBetween(copy->transform().localRotation(), kb::eulerToQuat({0, turned, 0})), 0.f, 0.01f) << i;
        }
        expectWearing(c.bus, c.fittedTyre);
        EXPECT_FALSE(stockShown(c.bus));
        EXPECT_TRUE(stockShown(c.bus == 0 ? 1 : 0));  // the other buses keep their stock wheels
        if (c.storedTyre < 0) {
            EXPECT_FALSE(store().hasKey(keys::WheelNum(c.bus)));  // fitting stores nothing
        }
    }
}

TEST_F(WheelSelectionManagerTest, ThreeHighlightsInARowLeaveExactlyOneSet) {
    openGarage();
    garage().OpenMenu(1);
    for (int tyre : {1, 2, 3}) wheels().WheelSelectionButtonPressed(tyre);
    frames(1);  // the earlier sets go at the end of the frame
    expectWearing(0, 3);
    EXPECT_TRUE(tyreLock(3).hover->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(tyreLock(i).hover->activeSelf()) << i;
}

TEST_F(WheelSelectionManagerTest, BackAfterPreviewingALockedTyreRefitsTheStoredTyre) {
    store().setInt(keys::WheelNum(0), 1);
    store().setInt(keys::PurchaseLock(0, "Tyre", 1), 1);  // the shipped tyres' prefix
    openGarage();
    expectWearing(0, 1);
    garage().OpenMenu(1);
    wheels().WheelSelectionButtonPressed(4);
    frames(1);
    expectWearing(0, 4);  // previewed though locked
    EXPECT_TRUE(tyreLock(4).islocked);
    EXPECT_TRUE(shown("Buy"));
    EXPECT_FALSE(shown("Select"));
    wheels().BackFromWheelSelection();
    frames(1);
    expectWearing(0, 1);
    EXPECT_EQ(wheels().SelectedIndex, 1);
    EXPECT_EQ(store().getInt(keys::WheelNum(0)), 1);
    EXPECT_FALSE(shown("WheelsPanel"));
    EXPECT_TRUE(shown("CarMenu"));
}

TEST_F(WheelSelectionManagerTest, BuyingAtTheExactPriceOwnsTheTyreAndOnlySelectStoresItUnderTheBusThenWheelNum) {
    openGarage();
    garage().OpenMenu(1);
    auto& w = wheels();
    w.WheelSelectionButtonPressed(3);
    w.Buy();  // no coins
    EXPECT_TRUE(shown("NotEnoughCoinsDialog"));
    EXPECT_TRUE(tyreLock(3).islocked);
    garage().Ok_NotEnoughCoins();
    store().setInt(keys::TotalCoins, tyreLock(2).price);
    w.WheelSelectionButtonPressed(2);
    w.Buy();
    EXPECT_EQ(store().getInt(keys::TotalCoins), 0);
    EXPECT_EQ(w.TotalCoins, tyreLock(2).price);
    EXPECT_FALSE(tyreLock(2).islocked);
    EXPECT_TRUE(shown("Select"));
    EXPECT_FALSE(store().hasKey(keys::WheelNum(0)));  // bought, not yet fitted for good
    w.Select();
    EXPECT_EQ(keys::WheelNum(0), "0WheelNum");
    EXPECT_EQ(store().getInt("0WheelNum"), 2);
    EXPECT_FALSE(store().hasKey("WheelNum0"));
    EXPECT_FALSE(shown("WheelsPanel"));
    frames(1);
    expectWearing(0, 2);
}

TEST_F(WheelSelectionManagerTest, ABusWhoseTyresWentToAnotherBusWearsItsStoredTyresWhenBrowsedBackTo) {
    ownBus(1);
    store().setInt(keys::WheelNum(0), 1);
    openGarage();
    expectWearing(0, 1);
    garage().NextVehicle();
    frames(1);
    EXPECT_TRUE(stockShown(1));  // browsing fits nothing on a bus that was never fitted
    garage().OpenMenu(1);
    wheels().WheelSelectionButtonPressed(2);
    garage().CloseMenu(1);
    frames(1);
    expectWearing(1, 2);
    for (const auto& onWheel : fitted(0)) EXPECT_TRUE(onWheel.empty());  // bus 0's set went to bus 1
    garage().PreviousVehicle();
    frames(1);
    expectWearing(0, 1);
    EXPECT_FALSE(stockShown(0));
    EXPECT_EQ(wheels().SelectedIndex, 2);  // the panel's highlight is untouched
    EXPECT_EQ(store().getInt(keys::WheelNum(0)), 1);
    EXPECT_FALSE(store().hasKey(keys::WheelNum(1)));
    for (const auto& onWheel : fitted(1)) EXPECT_TRUE(onWheel.empty());  // still one set in the garage
}

}  // namespace
