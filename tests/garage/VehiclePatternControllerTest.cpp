// The livery, seat and plate panels: the first visit's "1234" plate on every
// bus and never over a stored one, pattern 3 against pattern 0 on the body,
// buy then select then back, a locked seat fabric that cannot be fitted, and
// typed plates (odd, long, empty, quoting) stored whole and as typed.

#include <gtest/gtest.h>

#include <string>

#include "app/PreferenceKeys.h"
#include "content/buses/BusCatalogue.h"
#include "content/garage/PlatePanel.h"
#include "garage/VehicleLockController.h"
#include "garage/VehiclePatternController.h"
#include "garage/VehicleSpecifications.h"
#include "platform/core/Log.h"
#include "platform/render/WorldLabel.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "tests/garage/GarageFixture.h"

namespace keys = kerbside::keys;
using kerbside::VehiclePatternController;
using kerbside::VehicleSpecifications;

namespace {

class VehiclePatternControllerTest : public kbtest::GarageFixture {
protected:
    VehiclePatternController& looks() { return *rt.findObjectOfType<VehiclePatternController>(); }
    VehicleSpecifications& specs(int bus) {
        return *garage().Vehicles[static_cast<size_t>(bus)]->getComponent<VehicleSpecifications>();
    }
    kb::Color bodyOf(int bus) { return paint().vehicleMaterials[static_cast<size_t>(bus)].bodyMaterials.front()->color; }
    kerbside::VehicleLockController& lockOf(const std::vector<kb::Handle<kb::GameObject>>& buttons, int i) {
        return *buttons[static_cast<size_t>(i)]->getComponent<kerbside::VehicleLockController>();
    }
    std::vector<int> activePatterns(int bus) {
        std::vector<int> on;
        for (size_t k = 0; k < specs(bus).Patterns.size(); ++k)
            if (specs(bus).Patterns[k]->activeSelf()) on.push_back(static_cast<int>(k));
        return on;
    }
    bool shownUnder(const std::string& panel, const std::string& name) {
        kb::Transform* t = rt.find(panel)->transform().find(name);
        return t && t->gameObject().activeInHierarchy();
    }
    void expectPlatesEverywhere(const std::string& plate) {
        for (size_t b = 0; b < garage().Vehicles.size(); ++b) {
            EXPECT_EQ(specs(static_cast<int>(b)).FrontNumberPlate->text, plate) << "bus " << b;
            EXPECT_EQ(specs(static_cast<int>(b)).BackNumberPlate->text, plate) << "bus " << b;
        }
    }
};

TEST_F(VehiclePatternControllerTest, TheFirstVisitStores1234OnEveryBusAndAStoredPlateIsNeverOverwritten) {
    EXPECT_FALSE(store().hasKey(keys::NumberPlate));
    openGarage();
    EXPECT_EQ(store().getString(keys::NumberPlate), "1234");
    ASSERT_EQ(garage().Vehicles.size(), 5u);
    expectPlatesEverywhere("1234");

    store().setString(keys::NumberPlate, "KB 21");
    openGarage();  // the next visit
    EXPECT_EQ(store().getString(keys::NumberPlate), "KB 21");
    expectPlatesEverywhere("KB 21");
    EXPECT_EQ(looks().NumberPlate->text(), "KB 21");  // the field starts from the stored plate
}

TEST_F(VehiclePatternControllerTest, AtStartTheStoredBusAloneWearsItsStoredPatternOverItsPaintAndItsSeatFabric) {
    store().setInt(keys::TotalCoins, 100000);
    store().setInt(keys::PurchaseLock(0, "Bus", 2), 1);  // bus 2 owned
    store().setInt(keys::SelectedVehicle, 2);
    store().setInt(keys::Color(2), 1);
    store().setInt(keys::Pattern(2), 3);
    store().setInt(keys::Seat(2), 4);
    store().setInt(keys::Pattern(0), 1);  // another bus's choice is not applied
    openGarage();
    EXPECT_EQ(garage().SelectedVehicle, 2);
    EXPECT_EQ(activePatterns(2), std::vector<int>{3});
    EXPECT_EQ(bodyOf(2), specs(2).colorCodes[3]);  // the pattern's colour, not the paint under it
    EXPECT_EQ(specs(2).seatMat->mainTexture, looks().seatPatterns[4]);
    EXPECT_EQ(activePatterns(0), std::vector<int>{0});
    EXPECT_EQ(bodyOf(0), content::shippedBuses()[0].body);  // bus 2's paint went to bus 2 only
    garage().PreviousVehicle();
    garage().PreviousVehicle();  // browsing re-applies nothing
    EXPECT_EQ(activePatterns(0), std::vector<int>{0});
}

TEST_F(VehiclePatternControllerTest, PatternThreeShowsItsObjectAndColourCodePatternZeroThePaint) {
    store().setInt(keys::Color(0), 5);
    openGarage();
    auto& l = looks();
    l.SetSkinDesign(3);
    EXPECT_EQ(activePatterns(0), std::vector<int>{3});
    EXPECT_EQ(bodyOf(0), specs(0).colorCodes[3]);
    EXPECT_TRUE(lockOf(l.Patterns_Button, 3).hover->activeSelf());
    l.SetSkinDesign(0);
    EXPECT_EQ(activePatterns(0), std::vector<int>{0});
    EXPECT_EQ(bodyOf(0), paint().VehicleColors[5]);  // the stored paint
    EXPECT_FALSE(lockOf(l.Patterns_Button, 3).hover->activeSelf());
    EXPECT_EQ(activePatterns(1), std::vector<int>{0});  // other buses are left alone
}

TEST_F(VehiclePatternControllerTest, APatternIsBoughtAtItsExactPriceStoredOnlyBySelectAndBackRestoresTheStoredOne) {
    openGarage();
    auto& l = looks();
    garage().OpenMenu(0);
    l.SetSkinDesign(2);
    EXPECT_TRUE(shownUnder("LiveryPanel", "Buy"));
    EXPECT_FALSE(shownUnder("LiveryPanel", "Select"));
    store().setInt(keys::TotalCoins, lockOf(l.Patterns_Button, 2).price);
    l.Buy();
    EXPECT_EQ(store().getInt(keys::TotalCoins), 0);
    EXPECT_TRUE(shownUnder("LiveryPanel", "Select"));
    EXPECT_FALSE(store().hasKey(keys::Pattern(0)));
    l.SelectPattern();
    EXPECT_EQ(store().getInt(keys::Pattern(0)), 2);
    EXPECT_FALSE(shown("LiveryPanel"));

    garage().OpenMenu(0);
    l.SetSkinDesign(4);  // previewed though locked
    EXPECT_EQ(activePatterns(0), std::vector<int>{4});
    l.Buy();  // no coins left
    EXPECT_TRUE(shown("NotEnoughCoinsDialog"));
    l.BackFromSkinDesigns();
    EXPECT_EQ(activePatterns(0), std::vector<int>{2});
    EXPECT_EQ(bodyOf(0), specs(0).colorCodes[2]);
    EXPECT_FALSE(shown("LiveryPanel"));
}

TEST_F(VehiclePatternControllerTest, ALockedSeatFabricShowsBuyAndCannotBeSelected) {
    openGarage();
    auto& l = looks();
    garage().OpenMenu(3);
    l.SelectSeatTexture(0);  // owned: select shows
    EXPECT_TRUE(shownUnder("SeatsPanel", "Select"));
    l.SelectSeatTexture(2);  // locked: its own lock decides the buttons
    EXPECT_EQ(specs(0).seatMat->mainTexture, l.seatPatterns[2]);  // previewed
    EXPECT_TRUE(lockOf(l.Seat_Buttons, 2).islocked);
    EXPECT_TRUE(shownUnder("SeatsPanel", "Buy"));
    EXPECT_FALSE(shownUnder("SeatsPanel", "Select"));
    kb::LogCapture log;
    l.SelectSeat();  // bound elsewhere or pressed from a stale screen: still refused
    EXPECT_FALSE(store().hasKey(keys::Seat(0)));
    EXPECT_TRUE(shown("SeatsPanel"));
    EXPECT_TRUE(log.contains("not owned"));

    store().setInt(keys::TotalCoins, lockOf(l.Seat_Buttons, 2).price);
    l.Buy_Seat();
    EXPECT_EQ(store().getInt(keys::TotalCoins), 0);
    l.SelectSeat();
    EXPECT_EQ(store().getInt(keys::Seat(0)), 2);
    EXPECT_FALSE(shown("SeatsPanel"));

    garage().OpenMenu(3);
    l.SelectSeatTexture(1);
    l.BackFromSeatTextures();
    EXPECT_EQ(specs(0).seatMat->mainTexture, l.seatPatterns[2]);  // the stored fabric again
}

TEST_F(VehiclePatternControllerTest, TypedPlatesAreStoredWholeAndAsTypedEmptyOnesKeepTheOldPlate) {
    openGarage();
    auto& l = looks();
    kb::InputField& field = *l.NumberPlate;
    struct Case {
        std::string typed, stored;
        bool logged;
    };
    const Case cases[] = {
        {"KB 21 BUS", "KB 21 BUS", false},
        {"'; DROP--", "'; DROP--", false},            // quotes reach the store as a value
        {"Ünï ☺\u202E\u00e9", "Ünï ☺\u202E\u00e9", false},  // shown back as typed
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJ", false},    // the field takes ten characters
        {"", "ABCDEFGHIJ", true},                     // nothing typed: the plate stays
        {"   ", "ABCDEFGHIJ", true},
    };
    for (const Case& c : cases) {
        garage().OpenMenu(4);
        field.setText("", false);
        field.activate();
        field.typeText(c.typed);
        kb::LogCapture log;
        field.deactivate();  // the end of the edit stores and closes
        EXPECT_EQ(store().getString(keys::NumberPlate), c.stored) << c.typed;
        expectPlatesEverywhere(c.stored);
        EXPECT_EQ(field.text(), c.stored) << c.typed;
        EXPECT_EQ(log.contains("empty number plate"), c.logged) << c.typed;
        EXPECT_FALSE(shown("PlatePanel"));
    }
    EXPECT_EQ(store().getInt(keys::SelectedVehicle), 0);  // the rest of the store is untouched
}

TEST_F(VehiclePatternControllerTest, ThePlateIsTheFieldsWholeValueNotTheTextItsLabelShows) {
    openGarage();
    auto& l = looks();
    garage().OpenMenu(4);
    l.NumberPlate->setText("KERB 12345", false);
    l.NumberPlate->textComponent->text = "KERB…";  // what a narrow label would show
    l.OnEndEdit_NoPlate();
    EXPECT_EQ(store().getString(keys::NumberPlate), "KERB 12345");
    EXPECT_EQ(l.NumberPlateText, "KERB 12345");
    // A field without the plate's limit still cannot store more than a plate shows.
    l.NumberPlate->characterLimit = 0;
    l.NumberPlate->setText("ELEVEN CHARS", false);
    kb::LogCapture log;
    l.OnEndEdit_NoPlate();
    EXPECT_EQ(store().getString(keys::NumberPlate), "ELEVEN CHA");
    EXPECT_TRUE(log.contains("at most 10 characters"));
}

}  // namespace
