// The bus in a level wearing its stored garage choices: pattern 2 with paint
// colour 4 on the body (the paint, not the garage's pattern colour), the
// stored seat fabric, and the plate and company name; nothing stored: plain
// pattern 0, colour 0; a stored index outside its list is skipped.

#include <gtest/gtest.h>

#include "app/PreferenceKeys.h"
#include "content/ContentPaths.h"
#include "content/ContentRegistry.h"
#include "content/garage/GarageCatalogue.h"
#include "garage/PlayerVehicleSettings.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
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

}  // namespace
