// The paint panel: colour 0 previewed on a fresh run, preview then back,
// buying at the exact price without storing, select storing per bus.

#include <gtest/gtest.h>

#include "app/PreferenceKeys.h"
#include "garage/VehicleLockController.h"
#include "platform/ui/EventSystem.h"
#include "tests/garage/GarageFixture.h"

namespace keys = kerbside::keys;

namespace {

// Runs the paint panel inside the full garage: SetColor previews a colour on the body, Buy pays
// for it, Select stores it for the bus and Back returns to the stored one. The tests read the body
// material, the locks on the colour buttons and the store, because preview, ownership and choice
// are separate states. The garage is opened first, since the helpers look up objects in the
// running scene.
class VehiclesColorControllerTest : public kbtest::GarageFixture {
protected:
    kb::Color bodyOf(int bus) { return paint().vehicleMaterials[static_cast<size_t>(bus)].bodyMaterials.front()->color; }
    kerbside::VehicleLockController& colourLock(int i) {
        return *paint().colorButtons[static_cast<size_t>(i)]->getComponent<kerbside::VehicleLockController>();
    }
};

TEST_F(VehiclesColorControllerTest, AFreshGaragePaintsColourZeroAndBackRestoresTheStoredColour) {
    openGarage();
    auto& p = paint();
    EXPECT_EQ(bodyOf(0), p.VehicleColors[0]);
    garage().OpenMenu(2);
    p.SetColor(3);
    EXPECT_EQ(bodyOf(0), p.VehicleColors[3]);  // previewed though locked
    EXPECT_TRUE(colourLock(3).islocked);
    EXPECT_TRUE(shown("Buy"));
    p.Back();
    EXPECT_EQ(bodyOf(0), p.VehicleColors[0]);
    EXPECT_FALSE(shown("PaintPanel"));
    EXPECT_EQ(p.SelectedColor, 3);  // the last preview is kept
}

TEST_F(VehiclesColorControllerTest, AnExactPriceBuysTheColourWithoutStoringItUntilSelect) {
    openGarage();
    auto& p = paint();
    garage().OpenMenu(2);
    // The balance is set to exactly the price, so a purchase that asked for more coins than the
    // price would fail here.
    store().setInt(keys::TotalCoins, colourLock(2).price);
    p.SetColor(2);
    p.Buy();
    EXPECT_EQ(store().getInt(keys::TotalCoins), 0);
    EXPECT_FALSE(colourLock(2).islocked);
    // Buying records ownership only. The bus has no stored colour until Select writes one.
    EXPECT_FALSE(store().hasKey(keys::Color(0)));
    p.Select();
    EXPECT_EQ(store().getInt(keys::Color(0)), 2);
    EXPECT_FALSE(shown("PaintPanel"));
}

TEST_F(VehiclesColorControllerTest, AColourBoughtForOneBusIsLockedForAnother) {
    // Enough coins for both the colour and bus 1, so neither purchase is refused for lack of
    // money.
    store().setInt(keys::TotalCoins, 100000);
    openGarage();
    auto& p = paint();
    p.SetColor(1);
    p.Buy();
    EXPECT_EQ(store().getInt(keys::PurchaseLock(0, colourLock(1).prefix, 1)), 1);
    garage().NextVehicle();
    garage().PurchaseVehicle();  // bus 1 becomes the stored selection
    p.SetColor(1);
    // Ownership is looked up under the stored bus, which is now 1, so the colour bought under bus
    // 0 does not count.
    EXPECT_TRUE(colourLock(1).islocked);
    store().setInt(keys::TotalCoins, 0);
    p.Buy();
    EXPECT_TRUE(shown("NotEnoughCoinsDialog"));
    EXPECT_EQ(bodyOf(1), p.VehicleColors[1]);  // the preview on the shown bus
}

}  // namespace

namespace {
TEST_F(VehiclesColorControllerTest, AColourButtonPreviewsItsColour) {
    openGarage();
    garage().OpenMenu(2);
    frames(1);
    kb::Transform* button = rt.find("PaintPanel")->transform().find("Items/Item4");
    ASSERT_NE(button, nullptr);
    // The click goes through the event system, so this also covers the button's binding to its own
    // index, which calling SetColor directly would miss.
    EXPECT_TRUE(rt.get<kb::EventSystem>().click(button->gameObject()));
    EXPECT_EQ(paint().SelectedColor, 4);
    EXPECT_TRUE(colourLock(4).hover->activeSelf());
    EXPECT_FALSE(colourLock(0).hover->activeSelf());
}
}  // namespace
