// Choosing and buying buses in the garage: the first bus owned on a fresh
// run, browsing without wrap, only owned buses stored, select or buy, the
// exact-price purchase, the ownership key, and a bus bought under another
// bus's index staying owned across a change of selection and a restart.

#include <gtest/gtest.h>

#include "app/PreferenceKeys.h"
#include "content/buses/BusCatalogue.h"
#include "garage/VehicleLockController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Text.h"
#include "tests/garage/GarageFixture.h"

namespace keys = kerbside::keys;

namespace {

class VehiclesControllerTest : public kbtest::GarageFixture {
protected:
    kerbside::VehicleLockController& busLock(int i) {
        return *garage().Vehicles[static_cast<size_t>(i)]->getComponent<kerbside::VehicleLockController>();
    }
    int busCount() { return static_cast<int>(garage().Vehicles.size()); }
    int price(int i) { return content::shippedBuses()[static_cast<size_t>(i)].price; }
};

TEST_F(VehiclesControllerTest, AFreshRunShowsBusZeroOwnedAndTheOthersLockedWithTheirPrices) {
    openGarage();
    ASSERT_GE(busCount(), 5);
    EXPECT_EQ(garage().SelectedVehicle, 0);
    EXPECT_FALSE(busLock(0).islocked);
    for (int i = 1; i < busCount(); ++i) EXPECT_TRUE(busLock(i).islocked) << i;
    EXPECT_TRUE(shown("ChooseStateButton"));
    EXPECT_TRUE(shown("VehiclePersonalizeMenu"));
    EXPECT_FALSE(shown("BuyBusButton"));
    EXPECT_FALSE(shown("LockIcon"));
    EXPECT_TRUE(shown("GarageBus0"));
    EXPECT_FALSE(shown("GarageBus1"));
}

TEST_F(VehiclesControllerTest, BrowsingStopsAtTheEndsHidingTheButtonPressedThereAndStoresOnlyOwnedBuses) {
    openGarage();
    auto& g = garage();
    g.NextVehicle();
    EXPECT_EQ(g.SelectedVehicle, 1);
    EXPECT_TRUE(shown("BuyBusButton"));
    EXPECT_EQ(g.VehiclePrice->text, "Buy: " + std::to_string(price(1)));
    EXPECT_FALSE(shown("VehiclePersonalizeMenu"));
    EXPECT_EQ(store().getInt(keys::SelectedVehicle), 0);  // a locked bus is never stored
    for (int i = 1; i < busCount(); ++i) g.NextVehicle();
    EXPECT_EQ(g.SelectedVehicle, busCount() - 1);  // no wrap
    EXPECT_FALSE(shown("NextBusButton"));          // hidden by the press at the end
    const auto plays = rt.get<kb::AudioSystem>().plays().size();
    g.PreviousVehicle();
    EXPECT_TRUE(shown("NextBusButton"));
    EXPECT_EQ(g.SelectedVehicle, busCount() - 2);
    EXPECT_GT(rt.get<kb::AudioSystem>().plays().size(), plays);  // the click
    while (g.SelectedVehicle > 0) g.PreviousVehicle();
    EXPECT_TRUE(shown("PreviousBusButton"));  // reaching the start hides nothing
    g.PreviousVehicle();
    EXPECT_FALSE(shown("PreviousBusButton"));
    EXPECT_EQ(g.SelectedVehicle, 0);
}

TEST_F(VehiclesControllerTest, APriceEqualToTheCoinsBuysAndOneCoinShortOpensTheDialog) {
    store().setInt(keys::TotalCoins, price(1) - 1);
    openGarage();
    auto& g = garage();
    g.NextVehicle();
    g.SelectOrBuy();
    EXPECT_TRUE(shown("NotEnoughCoinsDialog"));
    EXPECT_TRUE(busLock(1).islocked);
    EXPECT_EQ(store().getInt(keys::TotalCoins), price(1) - 1);
    g.Ok_NotEnoughCoins();
    EXPECT_FALSE(shown("NotEnoughCoinsDialog"));

    store().setInt(keys::TotalCoins, price(1));
    g.SelectOrBuy();
    EXPECT_FALSE(busLock(1).islocked);
    EXPECT_EQ(store().getInt(keys::TotalCoins), 0);
    EXPECT_EQ(store().getInt(keys::SelectedVehicle), 1);  // bought, shown, so stored
    EXPECT_TRUE(shown("VehiclePersonalizeMenu"));
    EXPECT_TRUE(shown("ChooseStateButton"));
}

TEST_F(VehiclesControllerTest, ABusBoughtUnderAnotherBusIndexStaysOwnedAcrossSelectionChangesAndARestart) {
    store().setInt(keys::TotalCoins, price(1) + price(2));
    openGarage();
    auto& g = garage();
    g.NextVehicle();
    g.NextVehicle();  // bus 2, while bus 0 is the stored selection
    g.PurchaseVehicle();
    const std::string prefix = busLock(2).prefix;
    EXPECT_EQ(store().getInt("0" + prefix + "2"), 1);  // the key keeps its form: stored bus, prefix, id
    EXPECT_FALSE(store().hasKey("2" + prefix + "2"));
    EXPECT_EQ(store().getInt(keys::SelectedVehicle), 2);

    openGarage();  // leave and come back: bus 2 is now the stored selection
    EXPECT_EQ(garage().SelectedVehicle, 2);
    EXPECT_FALSE(busLock(2).islocked);
    EXPECT_TRUE(shown("ChooseStateButton"));
    EXPECT_TRUE(busLock(1).islocked);
    garage().PreviousVehicle();  // bus 1 stays locked: nothing bought it
    EXPECT_TRUE(shown("BuyBusButton"));
    EXPECT_EQ(store().getInt(keys::SelectedVehicle), 2);
}

TEST_F(VehiclesControllerTest, SelectStoresTheBusAndOpensTheStateSelectionOverTheMenuSkyAndBackReturns) {
    openGarage();
    EXPECT_TRUE(shown("GarageCamera"));
    garage().SelectOrBuy();
    EXPECT_TRUE(shown("StateSelection"));
    EXPECT_EQ(store().getInt(keys::SelectedVehicle), 0);
    EXPECT_FALSE(shown("GarageCamera"));  // the state selection sets the menu's sky: it shows
    EXPECT_FALSE(shown("CarMenu"));
    rt.findObjectOfType<kerbside::MainMenuSceneHandler>()->BackToVehicleSelection();
    EXPECT_TRUE(shown("GarageCamera"));
    EXPECT_TRUE(shown("CarMenu"));
    rt.findObjectOfType<kerbside::MainMenuSceneHandler>()->BackToMainMenu();
    EXPECT_FALSE(shown("GarageCamera"));
}

TEST_F(VehiclesControllerTest, TheCustomisationPanelsOpenOneAtATimeAndTheSeatPanelLooksInside) {
    openGarage();
    auto& g = garage();
    g.OpenMenu(3);
    EXPECT_FALSE(shown("CarMenu"));
    EXPECT_TRUE(shown("SeatsPanel"));
    EXPECT_TRUE(shown("GarageInnerCamera"));
    EXPECT_FALSE(shown("GarageCamera"));
    g.CloseMenu(3);
    EXPECT_TRUE(shown("CarMenu"));
    EXPECT_FALSE(shown("SeatsPanel"));
    EXPECT_FALSE(shown("GarageInnerCamera"));
    EXPECT_TRUE(shown("GarageCamera"));
    g.OpenMenu(9);  // no such panel: a log line, nothing changes
    EXPECT_TRUE(shown("CarMenu"));
}

TEST_F(VehiclesControllerTest, AStoredBusOutsideTheGarageFallsBackToBusZero) {
    store().setInt(keys::SelectedVehicle, 99);
    openGarage();
    EXPECT_EQ(garage().SelectedVehicle, 0);
    EXPECT_TRUE(shown("GarageBus0"));
}

}  // namespace
