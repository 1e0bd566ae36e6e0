// Level selection: a fresh install opens level 0 only, a locked choice hides
// the play button, play stores the level and opens the gameplay scene, the
// levels without content stay locked, and the stored level's label.

#include <gtest/gtest.h>

#include <string>

#include "app/PreferenceKeys.h"
#include "content/hud/LevelTileLook.h"
#include "content/scenes/LevelSelectionScene.h"
#include "menus/LevelSelection.h"
#include "menus/RefreshLevelNoOnStart.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

namespace keys = kerbside::keys;

namespace {

// Opens the level selection scene in a test runtime, drives its LevelSelection component and reads
// the outcome from the preference store, the tiles and the current scene name. Tests that need
// stored progress write it before open(), since the scene works out its locks from the store as it
// opens. open() then leaves the component in a member that playShown() and locks() dereference, so
// both need a successful open() first. The label test opens no scene and watches a lone text
// object instead.
class LevelSelectionTest : public kbtest::RuntimeFixture {
protected:
    void open(int levelsWithContent = 15) {
        rt.scenes().add("LevelSelection", [levelsWithContent](kb::Runtime& r) {
            content::buildLevelSelectionScene(r, levelsWithContent);
        });
        rt.scenes().add("QENTInGameLoadingAnimated", [](kb::Runtime&) {});
        rt.openScene("LevelSelection");
        frames(1);
        selection = rt.findObjectOfType<kerbside::LevelSelection>();
        // ASSERT_TRUE compiles only in a function returning void, so open() hands the component
        // over through the member.
        ASSERT_TRUE(selection);
    }
    bool playShown() { return selection->SelectedButton->activeSelf(); }
    // Asks about all 15 buttons in index order, however many levels have content, so the result
    // compares with one expected vector.
    std::vector<bool> locks() {
        std::vector<bool> out;
        for (int i = 0; i < 15; ++i) out.push_back(selection->isLocked(i));
        return out;
    }
    kerbside::LevelSelection* selection = nullptr;
};

TEST_F(LevelSelectionTest, AFreshInstallOpensTheFirstLevelOnly) {
    open();
    EXPECT_EQ(rt.store().getInt(keys::UnlockedLevelsCount), 1);  // written back
    EXPECT_EQ(rt.store().getInt(keys::TotalLevels), 15);
    std::vector<bool> expected(15, true);
    expected[0] = false;
    EXPECT_EQ(locks(), expected);
    EXPECT_TRUE(playShown());  // level 0 is chosen when the scene opens
}

TEST_F(LevelSelectionTest, TilesShowLocksAndTheBestStarsOfCompletedLevels) {
    // Four unlocked levels means indices 0 to 3 are open. Level 3 is open but has no star entry,
    // so it is expected to show its lock image and no star row, just like level 4; only the face
    // colour tells the two apart.
    rt.store().setInt(keys::UnlockedLevelsCount, 4);
    rt.store().setInt(keys::LevelStars(0), 2);
    rt.store().setInt(keys::LevelStars(1), 0);   // completed without a star
    rt.store().setInt(keys::LevelStars(2), 99);  // out of range: shown as full
    open();
    frames(1);
    struct Case {
        int level;
        bool lockShown;
        int starsShown;  // -1: no star row
    };
    const Case cases[] = {{0, false, 2}, {1, false, 0}, {2, false, 3}, {3, true, -1}, {4, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        kb::GameObject& tile = *selection->LevelButtons[c.level];
        auto* look = tile.getComponent<content::LevelTileLook>();
        ASSERT_TRUE(look);
        EXPECT_EQ(look->Lock->activeSelf(), c.lockShown);
        EXPECT_EQ(look->StarRow->activeSelf(), c.starsShown >= 0);
        int lit = 0;
        // A star counts only if its row is active too, so a hidden row gives 0. That is why the -1
        // of a tile without a row is raised to 0 for the comparison.
        for (auto& star : look->Stars) lit += star->activeInHierarchy();
        EXPECT_EQ(lit, std::max(c.starsShown, 0));
    }
    // A locked tile is greyed, an open one keeps its colour.
    auto* locked = selection->LevelButtons[5]->getComponent<content::LevelTileLook>();
    auto* open = selection->LevelButtons[3]->getComponent<content::LevelTileLook>();
    EXPECT_EQ(locked->Face->color, locked->LockedColor);
    EXPECT_EQ(open->Face->color, open->OpenColor);
}

TEST_F(LevelSelectionTest, ALockedChoiceHidesPlayAndAnOpenOnePlaysThroughTheLoadingScene) {
    rt.store().setInt(keys::UnlockedLevelsCount, 3);
    open();
    selection->LevelDidSelected(5);
    EXPECT_FALSE(playShown());
    selection->NextButtonPressed();  // a key or a script cannot get past it either
    // A scene change takes effect on a later frame, so without this one the unchanged name would
    // prove nothing.
    frames(1);
    EXPECT_EQ(rt.sceneName(), "LevelSelection");
    // A missing entry reads as 0, which is also a valid level, so the key itself is looked for.
    EXPECT_FALSE(rt.store().hasKey(keys::SelectedLevel));

    selection->LevelDidSelected(2);
    EXPECT_TRUE(playShown());
    selection->NextButtonPressed();
    // Both entries are written during the press itself, before the frame that changes the scene.
    EXPECT_EQ(rt.store().getInt(keys::SelectedLevel), 2);
    EXPECT_EQ(rt.store().getString(keys::QENTSceneToLoadName), "Gameplay");
    frames(1);
    EXPECT_EQ(rt.sceneName(), "QENTInGameLoadingAnimated");
}

TEST_F(LevelSelectionTest, LevelsWithoutContentStayLockedAndTheCountIsCutToThem) {
    // Nine are stored as unlocked but only five have content, so the smaller number wins: 0 to 4
    // are open and 5 to 14 locked.
    rt.store().setInt(keys::UnlockedLevelsCount, 9);
    open(5);
    EXPECT_EQ(rt.store().getInt(keys::TotalLevels), 5);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(selection->isLocked(i), i >= 5) << i;
    selection->LevelDidSelected(99);  // no such button: ignored
    EXPECT_EQ(selection->sLevelNo, 0);
}

TEST_F(LevelSelectionTest, ShopButtonsNameTheirBackScenes) {
    open();
    selection->StoreButtonPressed();
    EXPECT_EQ(rt.store().getString(keys::StoreBackScene), "LevelSelection");
    selection->ProductsPurchaseButtonPressed();
    EXPECT_EQ(rt.store().getString(keys::ProductBackScene), "MainMenu");  // products return to the menu
}

TEST_F(LevelSelectionTest, TheLevelLabelShowsTheStoredIndexItself) {
    rt.store().setInt(keys::SelectedLevel, 0);
    auto& label = rt.createObject("Label").addComponent<kb::Text>();
    // The component sits on the label's own object and is added before the first frame, in time
    // for its start.
    label.gameObject().addComponent<kerbside::RefreshLevelNoOnStart>();
    frames(1);
    EXPECT_EQ(label.text, "Level 0");
}

}  // namespace
