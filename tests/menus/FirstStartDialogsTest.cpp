// A first start of the game meets the main menu's dialogs one at a time: the
// company-profile editor first, then the daily reward once the editor has
// closed, never both; the back key's exit dialog sets the others aside while
// it asks, rather than showing over them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainMenuBackHandler.h"
#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "content/ContentRegistry.h"
#include "menus/CompanyInfo.h"
#include "menus/DailyRewardDialogueHandler.h"
#include "menus/DailyRewardsHandler.h"
#include "menus/MainMenuButtons.h"
#include "menus/MainMenuSceneHandler.h"
#include "platform/app/LocalClock.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "tests/support/RuntimeFixture.h"

namespace keys = kerbside::keys;

namespace {

// Starts the menu on an empty store and follows which dialogs are up from frame to frame. The
// helpers advance time through framesOneDialogAtATime, which calls dialogsUp after each frame, so
// an overlap lasting a single frame fails the test. The tests then compare dialogsUp with an exact
// list at the points where one dialog should have given way to another. SetUp opens the scene
// itself and stores no names, so both tests begin with the profile editor due and a daily reward
// waiting.
class FirstStartDialogs : public kbtest::RuntimeFixture {
protected:
    void SetUp() override {
        content::registerAll(rt);
        kerbside::DailyRewardsHandler::CheckedThisRun = false;  // a new run on a fresh store
        // Static like the flag above, so it is put back to zero to make this count as the first
        // showing of the menu.
        kerbside::QENTApplication::MainMenuDisplayCount = 0;
        rt.get<kb::LocalClock>().setFixedNow({2026, 12, 24, 12, 0, 0, 0});
        rt.openScene("MainMenu");
    }
    void TearDown() override { kerbside::DailyRewardsHandler::CheckedThisRun = false; }

    // Tests the handle before using it, because a dialog may not have been created yet.
    // activeInHierarchy also counts a dialog as down when it is a parent that has been switched
    // off.
    static bool up(const kb::Handle<kb::GameObject>& o) { return o && o->activeInHierarchy(); }
    kerbside::CompanyInfo& info() { return *rt.findObjectOfType<kerbside::CompanyInfo>(); }
    kerbside::DailyRewardDialogueHandler* reward() { return rt.findObjectOfType<kerbside::DailyRewardDialogueHandler>(); }

    /// The names of the menu's dialogs that are up now.
    std::vector<std::string> dialogsUp() {
        std::vector<std::string> up_;
        auto* menu = rt.findObjectOfType<kerbside::MainMenuSceneHandler>();
        auto* back = rt.findObjectOfType<kerbside::MainMenuBackHandler>();
        if (up(info().EditScreen)) up_.push_back("profile editor");
        if (up(info().Profile)) up_.push_back("profile");
        // The reward has no handle to ask, so finding its component is what counts as being up.
        if (reward()) up_.push_back("daily reward");
        if (menu && up(menu->SettingsDialog)) up_.push_back("settings");
        if (kb::GameObject* rate = rt.find(kerbside::MainMenuButtons::kRateUsDialogueName); rate && rate->activeInHierarchy())
            up_.push_back("rating prompt");
        if (back && up(back->ExitDialogueInstance)) up_.push_back("exit");
        return up_;
    }
    /// Runs frames, failing on any frame with two dialogs up.
    void framesOneDialogAtATime(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            const auto shown = dialogsUp();
            if (shown.size() > 1) {
                ADD_FAILURE() << "two dialogs at once: " << shown[0] << " and " << shown[1];
                // Stops at the first overlap, so one fault does not add a failure for each
                // remaining frame.
                return;
            }
        }
    }
    void typeInto(kb::InputField& field, const std::string& text) {
        ASSERT_TRUE(rt.get<kb::EventSystem>().click(field));
        auto& input = rt.get<kb::Input>();
        input.typeText(text);
        framesOneDialogAtATime(1);
        // Enter ends the edit, which is what stores the name. Press and release each get their own
        // frame, so the next field starts with the key up.
        input.pressKey(kb::Key::Enter);
        framesOneDialogAtATime(1);
        input.releaseKey(kb::Key::Enter);
        framesOneDialogAtATime(1);
    }
    // One full press and release of the back key. The first press brings up the exit dialog and
    // the next one dismisses it.
    void backKey() {
        rt.get<kb::Input>().pressKey(kb::Key::Escape);
        framesOneDialogAtATime(1);
        rt.get<kb::Input>().releaseKey(kb::Key::Escape);
        framesOneDialogAtATime(1);
    }
};

TEST_F(FirstStartDialogs, TheProfileEditorComesFirstAndTheDailyRewardAfterIt) {
    // A long watch, so that a reward arriving late over the editor would be caught as well.
    framesOneDialogAtATime(120);
    EXPECT_EQ(dialogsUp(), std::vector<std::string>{"profile editor"});
    // The index of the due day, not a count: 0 is the first day. The check has already run and
    // only the dialog is held back.
    EXPECT_EQ(rt.store().getInt(keys::DailyRewardToShowNow), 0) << "the day is due all the same";

    typeInto(*info().companyName, "Kerbside Lines");
    typeInto(*info().DriverName, "Sam");
    // Done closes the editor only when both names are filled in, hence the two fields typed first.
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*rt.find("DoneButton")));
    framesOneDialogAtATime(3);
    EXPECT_EQ(dialogsUp(), std::vector<std::string>{"daily reward"}) << "the reward follows the editor";

    reward()->ClaimDailyReward();
    framesOneDialogAtATime(3);
    EXPECT_TRUE(dialogsUp().empty());
    EXPECT_EQ(rt.store().getInt(keys::NextDailyRewardToShowIndex), 1);
}

TEST_F(FirstStartDialogs, TheBackKeysExitDialogSetsTheOthersAsideAndGivesThemBack) {
    framesOneDialogAtATime(5);
    backKey();
    EXPECT_EQ(dialogsUp(), std::vector<std::string>{"exit"}) << "the editor steps aside, the reward still waits";
    framesOneDialogAtATime(30);
    backKey();
    EXPECT_EQ(dialogsUp(), std::vector<std::string>{"profile editor"}) << "a second press closes it";

    typeInto(*info().companyName, "Kerbside Lines");
    typeInto(*info().DriverName, "Sam");
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*rt.find("DoneButton")));
    framesOneDialogAtATime(3);
    backKey();
    EXPECT_EQ(dialogsUp(), std::vector<std::string>{"exit"});
    // The other way out of the exit dialog: the editor came back through a second back key, the
    // reward comes back through the No button.
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*rt.find("NoButton")));
    framesOneDialogAtATime(3);
    EXPECT_EQ(dialogsUp(), std::vector<std::string>{"daily reward"}) << "No gives the reward back";
    // Closed without claiming, after which no dialog may follow.
    reward()->CloseButtonPressed();
    framesOneDialogAtATime(3);
    EXPECT_TRUE(dialogsUp().empty());
}

}  // namespace
