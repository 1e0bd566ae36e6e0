// The bus in a level wearing its stored garage choices: pattern 2 with paint
// colour 4 on the body (the paint, not the garage's pattern colour), the
// stored seat fabric, and the plate and company name; nothing stored: plain
// pattern 0, colour 0; a stored index outside its list is skipped; the plate,
// company name and logo on the body (none stored: nothing shown; a logo
// outside the profile's list: a log line and no logo).

#include <gtest/gtest.h>

#include "app/PreferenceKeys.h"
#include "content/ContentPaths.h"
#include "content/ContentRegistry.h"
#include "content/garage/GarageCatalogue.h"
#include "garage/PlayerVehicleSettings.h"
#include "platform/store/PreferenceStore.h"
#include "level/GameplayController.h"
#include "platform/core/Log.h"
#include "platform/render/WorldLabel.h"
#include "tests/support/RuntimeFixture.h"

namespace keys = kerbside::keys;

namespace {

class PlayerVehicleSettingsTest : public kbtest::RuntimeFixture {
protected:
    void SetUp() override { content::registerAll(rt); }
    kerbside::PlayerVehicleSettings& levelBus() {
        rt.openScene("Gameplay");
        seconds(0.5);
        auto* looks = rt.findObjectOfType<kerbside::PlayerVehicleSettings>();
        EXPECT_NE(looks, nullptr);
        return *looks;
    }
    content::GarageCatalogue garage() {
        return content::loadGarageCatalogue(content::dataDir() / "buses.json", content::shippedBuses());
    }
};

TEST_F(PlayerVehicleSettingsTest, StoredPatternTwoAndColourFourShowPatternTwoInThePaintColour) {
    rt.store().setInt(keys::SelectedVehicle, 3);
    rt.store().setInt(keys::Pattern(3), 2);
    rt.store().setInt(keys::Color(3), 4);
    rt.store().setInt(keys::Seat(3), 1);
    auto& looks = levelBus();
    const auto g = garage();
    EXPECT_EQ(looks.SelectedSkin, 2);
    EXPECT_TRUE(looks.Patterns[2]->activeSelf());
    EXPECT_FALSE(looks.Patterns[1]->activeSelf());
    EXPECT_EQ(looks.mat->color, g.colors.items[4].color);
    EXPECT_NE(looks.mat->color, content::shippedBuses()[3].patternColors[2]);
    ASSERT_FALSE(looks.BusSeatMats.empty());
    EXPECT_EQ(looks.BusSeatMats.front()->mainTexture, looks.seatMat[1]);
}

TEST_F(PlayerVehicleSettingsTest, NothingStoredShowsThePlainPatternAndColourZeroAndBadIndicesAreSkipped) {
    {
        auto& looks = levelBus();
        EXPECT_TRUE(looks.Patterns[0]->activeSelf());
        EXPECT_EQ(looks.mat->color, garage().colors.items[0].color);
    }
    rt.store().setInt(keys::Pattern(0), 99);
    rt.store().setInt(keys::Color(0), -3);
    auto& looks = levelBus();
    for (auto& p : looks.Patterns) EXPECT_FALSE(p->activeSelf());
    EXPECT_EQ(looks.mat->color, content::shippedBuses()[0].body);  // left as built
}

TEST_F(PlayerVehicleSettingsTest, ThePlateCompanyNameAndLogoShowOnTheBodyAndMissingOnesShowNothing) {
    struct Case {
        const char* company;  // nullptr: never named
        int logo;             // -1: never chosen
        bool logoShown;
        bool logged;
    };
    const Case cases[] = {
        {nullptr, -1, false, false},  // first: the store cannot forget a key
        {"Kerbside Lines", 1, true, false},
        {"Harbour & Sons", 99, false, true},
    };
    for (const Case& c : cases) {
        rt.store().setString(keys::NumberPlate, "KB 21 BUS");
        if (c.company) rt.store().setString(keys::CompanyName, c.company);
        if (c.logo >= 0) rt.store().setInt(keys::SelectedLogo, c.logo);
        kb::LogCapture log;
        auto& looks = levelBus();
        ASSERT_EQ(looks.NumberPlate.size(), 2u);  // front and back
        for (auto& plate : looks.NumberPlate) EXPECT_EQ(plate->text, "KB 21 BUS");
        ASSERT_FALSE(looks.CompanyName.empty());
        for (auto& name : looks.CompanyName) EXPECT_EQ(name->text, c.company ? c.company : "");
        ASSERT_FALSE(looks.LogoImage.empty());
        auto* gp = rt.findObjectOfType<kerbside::GameplayController>();
        for (auto& logo : looks.LogoImage) {
            EXPECT_EQ(logo->sprite != nullptr, c.logoShown);
            if (c.logoShown) {
                EXPECT_EQ(logo->sprite, gp->Company_Logo[static_cast<size_t>(c.logo)]);
            }
        }
        EXPECT_EQ(log.contains("logo 99"), c.logged);
    }
}

}  // namespace
