#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <memory>

#include "app/PreferenceKeys.h"
#include "autoplay/Autoplay.h"
#include "content/ContentPaths.h"
#include "content/ContentRegistry.h"
#include "content/levels/LevelLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "tests/platform/store/TempFolder.h"

namespace {

namespace keys = kerbside::keys;

std::vector<content::LevelData> shippedLevels() {
    auto city = content::loadCityMap(content::dataDir() / "city.json");
    return content::loadLevels(content::dataDir() / "levels.json", city);
}

std::unique_ptr<kb::Runtime> gameRuntime(std::unique_ptr<kb::PreferenceStore> store) {
    auto rt = std::make_unique<kb::Runtime>();
    rt->setStore(std::move(store));
    rt->random().setSeed(7);
    content::registerAll(*rt);
    return rt;
}

std::string describe(const autoplay::AutoplayResult& r) {
    std::string out = r.stuck + "\n";
    for (const auto& s : r.stages) out += autoplay::formatStage(s) + "\n";
    return out;
}

class AutoplayLevel : public ::testing::TestWithParam<int> {};

// The driver completes each authored level within its countdown; the reward
// is paid exactly once and the next level unlocks once; a replay pays again
// but unlocks nothing more.
TEST_P(AutoplayLevel, CompletesWithinTheCountdownPaysTheRewardAndUnlocksTheNextOnce) {
    const int level = GetParam();
    const auto levels = shippedLevels();
    ASSERT_LT(level, static_cast<int>(levels.size()));
    kb::Log::setQuiet(true);
    auto rt = gameRuntime(kb::PreferenceStore::openInMemory());
    rt->store().setInt(keys::UnlockedLevelsCount, level + 1);  // the newest level unlocked
    rt->store().setInt(keys::TotalCoins, 1000);

    // The driver fills the tank at every pump on its way, 50 coins each.
    int fuelBought = 0;
    for (const auto& st : levels[level].stations)
        if (st.kind == content::LevelStation::Kind::Pump) fuelBought += 50;
    const int earned = levels[level].cashReward - fuelBought;

    auto first = autoplay::playLevel(*rt, level);
    ASSERT_TRUE(first.completed) << describe(first);
    EXPECT_LT(first.stages.back().gameTime, levels[level].time / 60.0) << "finished after the countdown";
    EXPECT_EQ(first.coinsAfter, 1000 + earned);
    const int total = rt->store().getInt(keys::TotalLevels);
    EXPECT_EQ(first.unlockedAfter, level + 1 < total ? level + 2 : level + 1);

    auto second = autoplay::playLevel(*rt, level);
    ASSERT_TRUE(second.completed) << describe(second);
    EXPECT_EQ(second.coinsAfter, first.coinsAfter + earned);
    EXPECT_EQ(second.unlockedAfter, first.unlockedAfter) << "a replay unlocked another level";
    kb::Log::setQuiet(false);
}

/// How many levels the data file holds, so a new level is played here as soon
/// as it is written. When the files do not load, one case runs and reports why.
int shippedLevelCount() {
    try {
        return std::max(1, static_cast<int>(shippedLevels().size()));
    } catch (const std::exception&) {
        return 1;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, AutoplayLevel, ::testing::Range(0, shippedLevelCount()));

// Ten passengers crowd into the bus on the last level; with these draws two
// of them were once jostled off their seats and left standing beside them.
class CrowdedBoarding : public ::testing::TestWithParam<unsigned long long> {};

TEST_P(CrowdedBoarding, EveryDrawOfPassengersBoardsAndTheLevelCompletes) {
    kb::Log::setQuiet(true);
    auto rt = gameRuntime(kb::PreferenceStore::openInMemory());
    rt->random().setSeed(GetParam());
    rt->store().setInt(keys::UnlockedLevelsCount, 5);
    auto run = autoplay::playLevel(*rt, 4);
    EXPECT_TRUE(run.completed) << describe(run);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CrowdedBoarding, ::testing::Values(8ull, 15ull));

TEST(AutoplayProgress, SurvivesARestartOnTheSameStoreFile) {
    kbtest::TempFolder folder;
    const auto file = folder.path() / "prefs.db";
    const auto levels = shippedLevels();
    kb::Log::setQuiet(true);
    {
        auto rt = gameRuntime(kb::PreferenceStore::open(file));
        auto run = autoplay::playLevel(*rt, 0);
        ASSERT_TRUE(run.completed) << describe(run);
    }
    auto rt = gameRuntime(kb::PreferenceStore::open(file));
    EXPECT_EQ(rt->store().getInt(keys::TotalCoins), levels[0].cashReward);
    EXPECT_EQ(rt->store().getInt(keys::UnlockedLevelsCount), 2);
    kb::Log::setQuiet(false);
}

TEST(AutoplayFailure, SaysWhereItGotStuck) {
    kb::Log::setQuiet(true);
    auto rt = gameRuntime(kb::PreferenceStore::openInMemory());
    auto missing = autoplay::playLevel(*rt, 99);
    EXPECT_FALSE(missing.completed);
    EXPECT_NE(missing.stuck.find("there is no level 99"), std::string::npos) << missing.stuck;

    // A driver given too little time per stage gives up and names the stage.
    autoplay::AutoplayOptions hurried;
    hurried.stageTimeout = 3;
    auto late = autoplay::playLevel(*rt, 0, hurried);
    EXPECT_FALSE(late.completed);
    EXPECT_NE(late.stuck.find("driving to the pickup bay: gave up after 3 s"), std::string::npos) << late.stuck;
    kb::Log::setQuiet(false);
}

}  // namespace
