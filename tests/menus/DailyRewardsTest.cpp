// Daily rewards as the main menu runs them: the once-per-run check, the
// strict waiting period, the dialog's cells, highlight, countdown and claim,
// and the calendar's wrap, against a fixed local clock.

#include <gtest/gtest.h>

#include <string>

#include "app/PreferenceKeys.h"
#include "app/QENTGameplaySettings.h"
#include "content/ContentRegistry.h"
#include "content/DailyRewardsLoader.h"
#include "menus/DailyRewardDialogueHandler.h"
#include "menus/DailyRewardUI.h"
#include "menus/DailyRewardsHandler.h"
#include "platform/app/DateTime.h"
#include "platform/app/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

namespace keys = kerbside::keys;
using kerbside::DailyRewardDialogueHandler;

namespace {

// Plays whole runs of the main menu and reads the outcome from two places, the preference store
// and the widgets of the open dialog. newRun clears the static once-per-run flag and opens the
// scene; the menu's check then records the claimable day and may put up the dialog, and claimAt
// sets the clock and claims. The store lives on between runs of one test, so later steps build on
// the claim time and next-day index that earlier ones left. heading, claimed and claimAt
// dereference dialog(), which is null while no dialog is up, so tests assert it first.
const kb::LocalDateTime kNoon{2026, 12, 24, 12, 0, 0, 0};

class DailyRewardsTest : public kbtest::RuntimeFixture {
protected:
    void SetUp() override {
        content::registerAll(rt);
        // The flag is static and not part of the fixture's runtime, so a value left by another
        // test, such as one that sets it to true, would suppress the check here.
        kerbside::DailyRewardsHandler::CheckedThisRun = false;
        rt.get<kb::LocalClock>().setFixedNow(kNoon);
        // Both names must be stored before the scene opens. With either one empty the profile
        // editor comes up first and the reward dialog waits behind it.
        rt.store().setString(keys::CompanyName, "Kerbside Lines");
        rt.store().setString(keys::DriverName, "Sam");
    }
    void TearDown() override { kerbside::DailyRewardsHandler::CheckedThisRun = false; }
    /// Opens the main menu as a new run of the game would.
    void newRun() {
        // Cleared before the scene opens, because the menu's check reads it on the way in. Opening
        // the scene without this step counts as returning to the menu within the same run.
        kerbside::DailyRewardsHandler::CheckedThisRun = false;
        rt.openScene("MainMenu");
        frames(2);
    }
    DailyRewardDialogueHandler* dialog() { return rt.findObjectOfType<DailyRewardDialogueHandler>(); }
    std::string heading(int day) { return dialog()->Rewards[static_cast<size_t>(day)].UI->Heading->text; }
    bool claimed(int day) { return dialog()->Rewards[static_cast<size_t>(day)].UI->Claimed->activeSelf(); }
    void claimAt(const kb::LocalDateTime& when) {
        // The clock is set before the claim because the claim stamps this time as LastSavedTime,
        // from which the next waiting period is measured.
        rt.get<kb::LocalClock>().setFixedNow(when);
        dialog()->ClaimDailyReward();
        frames(1);
    }
};

TEST_F(DailyRewardsTest, TheFirstRunOffersDayOneAndClaimingItPaysAndMovesOn) {
    newRun();
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->Rewards.size(), 7u);
    EXPECT_EQ(heading(0), "Today");
    EXPECT_EQ(heading(1), "Day 2");
    EXPECT_EQ(dialog()->Rewards[0].UI->Name->text, "Coins");
    EXPECT_EQ(dialog()->Rewards[2].UI->Name->text, "Diamonds");
    EXPECT_FALSE(dialog()->NoClaim->activeSelf());
    // The last day sits in the large cell.
    EXPECT_GT(dialog()->Rewards[6].UI->gameObject().getComponent<kb::RectTransform>()->sizeDelta.x,
              dialog()->Rewards[0].UI->gameObject().getComponent<kb::RectTransform>()->sizeDelta.x);

    // Has to exist before the claim, since it is there to catch the line the claim logs.
    kb::LogCapture log;
    claimAt(kNoon);
    EXPECT_EQ(dialog(), nullptr);  // closed
    // Day indexes count from 0 while headings count from 1: claiming index 0, "Day 1", leaves 1
    // stored, the day headed "Day 2".
    EXPECT_EQ(rt.store().getInt(keys::NextDailyRewardToShowIndex), 1);
    EXPECT_EQ(rt.store().getString(keys::LastSavedTime), "12/24/2026 12:00:00");
    EXPECT_EQ(rt.store().getInt(keys::TotalCoins), 200);
    EXPECT_TRUE(log.contains("Congratulations You Have Recieved 200 Coins"));
    // The claimed day is no longer offered in this run.
    EXPECT_EQ(rt.store().getInt(keys::DailyRewardToShowNow), -1);
    rt.findObjectOfType<kerbside::DailyRewardsHandler>()->ShowDailyRewardScreen();
    frames(2);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(heading(0), "Day 1");
    EXPECT_TRUE(claimed(0));
    EXPECT_TRUE(dialog()->NoClaim->activeSelf());
    dialog()->ClaimDailyReward();  // nothing to claim
    EXPECT_EQ(rt.store().getInt(keys::TotalCoins), 200);
}

TEST_F(DailyRewardsTest, EveryDayOfTheRowIsOnTheScreenWhicheverDayIsOffered) {
    // No claim time is stored and nothing is claimed in the loop, so a day is due on both passes.
    // Index 0 is the start of the row and 5 is next to its end, so a row that shifted towards the
    // offered day would run off one side.
    for (int next : {0, 5}) {
        SCOPED_TRACE(next);
        rt.store().setInt(keys::NextDailyRewardToShowIndex, next);
        newRun();
        ASSERT_TRUE(dialog());
        const kb::UiRect view = dialog()->RewardCellsParent->transform().parent()->gameObject().getComponent<kb::RectTransform>()->worldRect();
        // The extremes start far outside the screen and the wrong way round, so the first cell
        // replaces both.
        float left = 1e9f, right = -1e9f;
        for (const auto& day : dialog()->Rewards) {
            const kb::UiRect cell = day.UI->gameObject().getComponent<kb::RectTransform>()->worldRect();
            left = std::min(left, cell.x);
            right = std::max(right, cell.x + cell.width);
        }
        EXPECT_GE(left, view.x - 0.5f);
        EXPECT_LE(right, view.x + view.width + 0.5f);
        // Equal gaps on the two sides, to within one unit, mean the row is centred.
        EXPECT_NEAR(left - view.x, view.x + view.width - right, 1.f) << "the row stands centred";
    }
}

TEST_F(DailyRewardsTest, TheWaitingPeriodIsStrictAndTheCountdownShowsWhatIsLeft) {
    const struct {
        double hoursAfterClaim;
        bool alwaysShow;
        bool dialogShown;
        int claimable;        // -1: none
        const char* countdown;  // "" when a day is claimable
    } table[] = {
        {23, false, false, -1, ""},
        {23, true, true, -1, "01:00:00"},
        {24, false, false, -1, ""},  // exactly the period: not yet
        {25, false, true, 1, ""},
        {-24, true, true, -1, "48:00:00"},  // the clock was moved back a day
    };
    // The period is 24 hours and the countdown is what remains of it: 23 hours after the claim
    // leaves 24 - 23 = 1 hour, and a clock set back a day leaves 24 - (-24) = 48 hours. At exactly
    // 24 the day is still not claimable. Each row stores the claim time, index and coins again, so
    // no row depends on the one before.
    for (const auto& row : table) {
        SCOPED_TRACE(row.hoursAfterClaim);
        rt.store().setString(keys::LastSavedTime, "12/24/2026 12:00:00");
        rt.store().setInt(keys::NextDailyRewardToShowIndex, 1);
        rt.store().setInt(keys::TotalCoins, 0);
        kerbside::QENTGameplaySettings::Instance(rt).AlwaysShowDailyRewardOnStart = row.alwaysShow;
        rt.get<kb::LocalClock>().setFixedNow(kb::addSeconds(kNoon, row.hoursAfterClaim * 3600));
        newRun();
        ASSERT_EQ(dialog() != nullptr, row.dialogShown);
        // Checked ahead of the early exit below, so rows that show no dialog still prove which
        // day, if any, was marked claimable.
        EXPECT_EQ(rt.store().getInt(keys::DailyRewardToShowNow), row.claimable);
        if (!dialog()) continue;
        EXPECT_TRUE(claimed(0));
        EXPECT_FALSE(claimed(1));
        if (row.claimable >= 0) {
            EXPECT_EQ(heading(1), "Today");
            continue;
        }
        EXPECT_TRUE(dialog()->NoClaim->activeSelf());
        EXPECT_EQ(dialog()->TimeDisplay->text, row.countdown);
        dialog()->ClaimDailyReward();  // a moved clock never pays twice
        EXPECT_EQ(rt.store().getInt(keys::TotalCoins), 0);
        dialog()->CloseButtonPressed();
        frames(1);
    }
}

TEST_F(DailyRewardsTest, TheCalendarWrapsAfterTheLastDayAndTheCheckRunsOncePerRun) {
    // 11:00 the day before to noon is 25 hours, just past the period, so the last day (index 6) is
    // due. Claiming it must store 0, not 7.
    rt.store().setString(keys::LastSavedTime, "12/23/2026 11:00:00");
    rt.store().setInt(keys::NextDailyRewardToShowIndex, 6);
    newRun();
    ASSERT_TRUE(dialog());
    EXPECT_EQ(heading(6), "Today");
    for (int day = 0; day < 6; ++day) EXPECT_TRUE(claimed(day));
    claimAt(kNoon);
    EXPECT_EQ(rt.store().getInt(keys::NextDailyRewardToShowIndex), 0);
    EXPECT_EQ(rt.store().getInt(keys::TotalCoins), 1000);

    // Two days later, but still the same run: no second check.
    rt.get<kb::LocalClock>().setFixedNow(kb::addSeconds(kNoon, 48 * 3600));
    // Opens the scene directly instead of through newRun, so the flag stays set. A reward is due
    // by now, which leaves the flag as the only thing holding the dialog back.
    rt.openScene("MainMenu");
    frames(2);
    EXPECT_EQ(dialog(), nullptr);
    newRun();
    ASSERT_TRUE(dialog());
    EXPECT_EQ(heading(0), "Today");
    for (int day = 0; day < 7; ++day) EXPECT_FALSE(claimed(day));  // the marks start over
}

TEST_F(DailyRewardsTest, AnUnreadableClaimTimeMakesTheRewardDueAndAnOpenDialogTurnsClaimable) {
    // The text cannot be read as a time, so there is no period to wait out and the stored index 2
    // is offered at once.
    rt.store().setString(keys::LastSavedTime, "yesterday-ish");
    rt.store().setInt(keys::NextDailyRewardToShowIndex, 2);
    newRun();
    ASSERT_TRUE(dialog());
    EXPECT_EQ(heading(2), "Today");

    // Left open across the end of the period, the countdown becomes a claimable day.
    claimAt(kNoon);
    kerbside::QENTGameplaySettings::Instance(rt).AlwaysShowDailyRewardOnStart = true;
    // Two seconds before the period ends the menu shows a dialog only because
    // AlwaysShowDailyRewardOnStart is on. The three seconds run below outlast those two, and the
    // same dialog must switch to index 3 without being reopened.
    rt.get<kb::LocalClock>().setFixedNow(kb::addSeconds(kNoon, 24 * 3600 - 2));
    newRun();
    ASSERT_TRUE(dialog());
    EXPECT_TRUE(dialog()->NoClaim->activeSelf());
    seconds(3);
    EXPECT_FALSE(dialog()->NoClaim->activeSelf());
    EXPECT_EQ(heading(3), "Today");
}

TEST_F(DailyRewardsTest, WithDailyRewardsOffTheCheckRemovesItselfAndShowsNothing) {
    // Set before the scene opens, since the handler decides then whether to stay.
    kerbside::QENTGameplaySettings::Instance(rt).DailyRewards = false;
    newRun();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(rt.findObjectOfType<kerbside::DailyRewardsHandler>(), nullptr);
}

TEST_F(DailyRewardsTest, TheCalendarFileGivesCountedThingsOnly) {
    const auto& products = kerbside::QENTGameplaySettings::Instance(rt).Products;
    const struct {
        const char* doc;
        const char* error;  // "" when it loads
    } table[] = {
        {R"({"days":[{"Reward":"Coins","CoinsToGive":200}]})", ""},
        {R"({"days":[]})", "days"},
        {R"({"days":[{"Reward":"Hugs","CoinsToGive":1}]})", "days[0].Reward"},
        {R"({"days":[{"Reward":"Coins","CoinsToGive":0}]})", "days[0].CoinsToGive"},
        {R"({"days":[{"Reward":"Product","ProductIdToGive":99}]})", "days[0].ProductIdToGive"},
        {R"({"days":[{"Reward":"Product","ProductIdToGive":2}]})", "owned once"},
    };
    // The last row of the table relies on product 2 being a non-consumable. If the catalogue
    // changes, this stops the test here instead of failing with a misleading message.
    ASSERT_FALSE(products[2].Consumeable);
    for (const auto& row : table) {
        SCOPED_TRACE(row.doc);
        // A row that loads reaches the comparison after the parse, which fails if an error was
        // expected. A row that throws must expect an error and find its text in the message; the
        // first check in the handler is needed because searching for an empty text succeeds in any
        // message.
        try {
            content::parseDailyRewards(nlohmann::json::parse(row.doc), products);
            EXPECT_STREQ(row.error, "");
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(row.error), "");
            EXPECT_NE(std::string(e.what()).find(row.error), std::string::npos) << e.what();
        }
    }
}

}  // namespace
