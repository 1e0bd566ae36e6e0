// Level selection: a fresh install opens level 0 only, a locked choice hides
// the play button, play stores the level and opens the gameplay scene, the
// levels without content stay locked, and the stored level's label.

#include <gtest/gtest.h>

#include <string>

#include "app/PreferenceKeys.h"
#include "content/scenes/LevelSelectionScene.h"
#include "menus/LevelSelection.h"
#include "menus/RefreshLevelNoOnStart.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

namespace keys = kerbside::keys;

namespace {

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
        ASSERT_TRUE(selection);
    }
    bool playShown() { return selection->SelectedButton->activeSelf(); }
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

TEST_F(LevelSelectionTest, ALockedChoiceHidesPlayAndAnOpenOnePlaysThroughTheLoadingScene) {
    rt.store().setInt(keys::UnlockedLevelsCount, 3);
    open();
    selection->LevelDidSelected(5);
    EXPECT_FALSE(playShown());
    selection->NextButtonPressed();  // a key or a script cannot get past it either
    frames(1);
    EXPECT_EQ(rt.sceneName(), "LevelSelection");
    EXPECT_FALSE(rt.store().hasKey(keys::SelectedLevel));

    selection->LevelDidSelected(2);
    EXPECT_TRUE(playShown());
    selection->NextButtonPressed();
    EXPECT_EQ(rt.store().getInt(keys::SelectedLevel), 2);
    EXPECT_EQ(rt.store().getString(keys::QENTSceneToLoadName), "Gameplay");
    frames(1);
    EXPECT_EQ(rt.sceneName(), "QENTInGameLoadingAnimated");
}

TEST_F(LevelSelectionTest, LevelsWithoutContentStayLockedAndTheCountIsCutToThem) {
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
    label.gameObject().addComponent<kerbside::RefreshLevelNoOnStart>();
    frames(1);
    EXPECT_EQ(label.text, "Level 0");
}

}  // namespace
