// The shipped levels in the gameplay scene: only the level being played is
// built; the others keep their records (the reward of any level is known).

#include <gtest/gtest.h>

#include "app/PreferenceKeys.h"
#include "content/buses/BusCatalogue.h"
#include "content/scenes/ShippedLevels.h"
#include "level/GameplayController.h"
#include "platform/core/Log.h"
#include "tests/content/GameplaySceneFixture.h"
#include "tests/support/QuietLog.h"

namespace {

class ShippedLevelsScene : public kbtest::GameplaySceneFixture {
protected:
    kbtest::QuietLog quiet;
    std::shared_ptr<const content::ShippedLevels> shipped;
    // The levels are loaded first because the gameplay scene's level source is made from them, and
    // the test later compares the built scene with these same records.
    void SetUp() override {
        shipped = content::loadShippedLevels(content::shippedBuses());
        registerGameplay(content::shippedLevelSource(shipped));
    }
    // The prefix test also matches the container "Levels" itself, so the check on the parent's
    // name is what keeps it out of the count.
    int levelRoots() {
        int n = 0;
        for (auto& o : rt.activeScene().objects())
            if (o->name().rfind("Level", 0) == 0 && o->transform().parent() &&
                o->transform().parent()->gameObject().name() == "Levels")
                ++n;
        return n;
    }
};

TEST_F(ShippedLevelsScene, OnlyThePlayedLevelIsBuilt) {
    // Index 1 must exist, or the first pair below would expect a level out of range to be played.
    ASSERT_GE(shipped->levels.size(), 2u);
    // A stored index without a level builds (and plays) the first one.
    const int last = static_cast<int>(shipped->levels.size()) - 1;
    // With 15 levels the stored values are 1, 14, 15 and -3: the first two are played as stored,
    // while one past the end and a negative index both fall back to 0.
    for (auto [stored, played] : {std::pair{1, 1}, std::pair{last, last}, std::pair{last + 1, 0}, std::pair{-3, 0}}) {
        SCOPED_TRACE("stored level " + std::to_string(stored));
        store().setInt(kerbside::keys::SelectedLevel, stored);
        auto& gc = open();
        EXPECT_EQ(gc.SelectedLevel, played);
        EXPECT_EQ(levelRoots(), 1);
        ASSERT_EQ(gc.Levels.size(), shipped->levels.size());
        for (size_t i = 0; i < gc.Levels.size(); ++i) {
            // The handle is set for the played index and empty for the others, whose reward and
            // time must still be filled in.
            EXPECT_EQ(static_cast<bool>(gc.Levels[i].LevelItem), static_cast<int>(i) == played) << "level " << i;
            EXPECT_EQ(gc.Levels[i].CashReward, shipped->levels[i].cashReward) << "level " << i;
            EXPECT_EQ(gc.Levels[i].time, shipped->levels[i].time) << "level " << i;
        }
        ASSERT_TRUE(gc.Levels[played].LevelItem);
        EXPECT_TRUE(gc.Levels[played].LevelItem->activeInHierarchy());
        EXPECT_TRUE(gc.Levels[played].PlayerPosition);
    }
}

}  // namespace
