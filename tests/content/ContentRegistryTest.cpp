// The game's content as the application boots it: every scene and template
// registered from the data files, and a player's way from the start-up card
// through the main menu and level selection into the first shipped level.

#include <gtest/gtest.h>

#include "app/PreferenceKeys.h"
#include "content/ContentPaths.h"
#include "content/ContentRegistry.h"
#include "menus/DailyRewardsHandler.h"
#include "content/SettingsLoader.h"
#include "content/buses/BusTemplates.h"
#include "content/levels/LevelLoader.h"
#include "level/GameplayController.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "passengers/PassengersPickHandler.h"
#include "tests/support/RuntimeFixture.h"

namespace {

class ContentRegistryTest : public kbtest::RuntimeFixture {
protected:
    int levelCount = 0;
    void SetUp() override { levelCount = content::registerAll(rt); }
    kb::GameObject* named(const std::string& name) {
        for (auto& o : rt.activeScene().objects())
            if (o->name() == name) return o.get();
        return nullptr;
    }
    bool click(const std::string& name) {
        kb::GameObject* go = named(name);
        return go && rt.get<kb::EventSystem>().click(*go);
    }
    bool framesUntilScene(const std::string& name, int limit = 600) {
        for (int i = 0; i < limit && rt.sceneName() != name; ++i) frames(1);
        return rt.sceneName() == name;
    }
};

}  // namespace

TEST_F(ContentRegistryTest, RegistersEverySceneAndOneTemplatePerBus) {
    for (const char* scene : {"Startup", "QENTInGameLoadingAnimated", "MainMenu", "LevelSelection", "Gameplay", "GamePlay"})
        EXPECT_TRUE(rt.scenes().canonicalName(scene)) << scene;
    for (size_t i = 0; i < content::shippedBuses().size(); ++i)
        EXPECT_TRUE(rt.templates().contains(content::busTemplateName(static_cast<int>(i)))) << i;
}

TEST_F(ContentRegistryTest, FromTheStartUpCardToTheFirstLevelsMissionDialog) {
    // A returning player: named company, today's reward already seen.
    rt.store().setString(kerbside::keys::CompanyName, "Kerbside Lines");
    rt.store().setString(kerbside::keys::DriverName, "Sam");
    kerbside::DailyRewardsHandler::CheckedThisRun = true;
    rt.openScene(std::string(kerbside::scenes::Startup));
    ASSERT_TRUE(framesUntilScene("MainMenu", 120));
    // Published by the start-up step: the settings' count, cut to the levels that exist.
    EXPECT_EQ(rt.store().getInt(kerbside::keys::TotalLevels), levelCount);
    EXPECT_GT(levelCount, 1);

    // Start, then the levels button, through the loading scene.
    frames(1);
    ASSERT_TRUE(click("StartButton"));
    frames(1);
    ASSERT_TRUE(click("LevelsButton"));
    ASSERT_TRUE(framesUntilScene("LevelSelection"));
    frames(1);

    // Only unlocked levels can be played: choosing a locked one hides the play button.
    ASSERT_TRUE(click("Level2"));
    frames(1);
    EXPECT_FALSE(named("PlayButton")->activeSelf());
    ASSERT_TRUE(click("Level1"));
    frames(1);
    ASSERT_TRUE(named("PlayButton")->activeSelf());
    ASSERT_TRUE(click("PlayButton"));
    frames(1);
    EXPECT_EQ(rt.sceneName(), "QENTInGameLoadingAnimated");
    ASSERT_TRUE(framesUntilScene("Gameplay"));
    auto* gc = rt.findObjectOfType<kerbside::GameplayController>();
    ASSERT_TRUE(gc);
    // One level record per level of the data file, however many it holds.
    const auto city = content::loadCityMap(content::dataDir() / "city.json");
    EXPECT_EQ(gc->Levels.size(), content::loadLevels(content::dataDir() / "levels.json", city).size());
    EXPECT_EQ(gc->Levels.size(), static_cast<size_t>(levelCount));
    ASSERT_TRUE(gc->currentVehicle);
    EXPECT_TRUE(gc->Levels[0].passengersPickController);
    EXPECT_TRUE(gc->characters);
    seconds(1.1);
    ASSERT_TRUE(gc->missionSelection->activeSelf());
    EXPECT_NE(named("Destination")->getComponent<kb::Text>()->text.find("Pick up"), std::string::npos);
    ASSERT_TRUE(click("ConfirmButton"));
    frames(1);
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 1.0);
    EXPECT_TRUE(gc->Levels[0].passengersPickController->ParkingController_Pick->activeSelf());
}

// The shipped settings say how many levels ship, so a normal start cuts
// nothing and warns of nothing. A new level in levels.json needs the count in
// settings.json raised with it.
TEST(ShippedContent, ANormalStartCountsTheShippedLevelsWithoutAWarning) {
    kb::LogCapture log;
    kb::Runtime rt;
    const int levelCount = content::registerAll(rt);
    const auto settings = content::loadGameplaySettings(content::dataDir() / "settings.json");
    EXPECT_EQ(settings.TotalLevels, levelCount) << "settings.json's TotalLevels must equal the levels of levels.json";
    rt.openScene(kerbside::scenes::Startup);
    for (int i = 0; i < 3; ++i) rt.advanceFrame(1.0 / 60.0);
    EXPECT_EQ(rt.store().getInt(kerbside::keys::TotalLevels), levelCount);
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, kb::LogLevel::Warning) << line.text;
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, kb::LogLevel::Error) << line.text;
}
