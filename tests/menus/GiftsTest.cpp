// Gift cards and the gift timer: the tier of the level, the repeat rules, the
// hand-back to the result screens, and the timer's ready, collect, resume and
// one-timer rules, on game time.

#include <gtest/gtest.h>

#include <string>

#include "app/PreferenceKeys.h"
#include "app/QENTGameplaySettings.h"
#include "content/ContentRegistry.h"
#include "content/GiftTiersLoader.h"
#include "level/GameplayScreensHandler.h"
#include "menus/DailyRewardsHandler.h"
#include "menus/RandomCardGiftGenerator.h"
#include "menus/Timer1.h"
#include "platform/core/Random.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

namespace keys = kerbside::keys;
using kerbside::RandomCardGiftGenerator;
using kerbside::RandomCardTier;
using kerbside::Timer1;

namespace {

// Checks gifts at three levels: tiers drawn from directly, the card screen as the gameplay scene
// runs it, and the timer living in the main menu. Gifts are random, so the tests either narrow a
// tier to one possible outcome, as this helper does by leaving coins as the sole kind, or accept a
// set of outcomes. Results are read from the store, where coins, diamonds and products are
// counted. The timer outlives scene changes and keeps its countdown in the store, so a test that
// wants a fresh start destroys the timer object, stores a value and only then opens the menu.
RandomCardTier coinsOnly(std::vector<int> coins) {
    RandomCardTier t;
    t.Coins = std::move(coins);
    t.GiveProduct = t.GiveDiamonds = false;
    return t;
}

class GiftsTest : public kbtest::RuntimeFixture {
protected:
    void SetUp() override {
        content::registerAll(rt);
        // Keeps the daily reward out of the way, and the two stored names do the same for the
        // profile editor, so neither opens over the menu and no daily claim changes the coin
        // counts.
        kerbside::DailyRewardsHandler::CheckedThisRun = true;
        rt.store().setString(keys::CompanyName, "Kerbside Lines");
        rt.store().setString(keys::DriverName, "Sam");
    }
    void openMenu() {
        rt.openScene("MainMenu");
        frames(2);
    }
    // Passing true includes inactive objects. front() needs at least one timer, so call this only
    // after a scene holding one has been opened.
    Timer1& timer() { return *rt.findObjectsOfType<Timer1>(true).front(); }
    bool labelsShown() { return timer().timeRemaining->activeSelf() && timer().NextGiftAfter->activeSelf(); }
};

TEST_F(GiftsTest, TheTierGrowsWithTheLevelInSinglePrecision) {
    // The values follow level / total * tiers, cut to a whole number: 14 / 15 * 3 = 2.8 gives 2
    // and 4 / 15 * 3 = 0.8 gives 0. Level 5 lands exactly on 1, where a rounding error downwards
    // would give 0. Level 20 would give 4 and is held at the last index, 2.
    EXPECT_EQ(RandomCardGiftGenerator::tierOf(14, 15, 3), 2);
    EXPECT_EQ(RandomCardGiftGenerator::tierOf(0, 15, 3), 0);
    EXPECT_EQ(RandomCardGiftGenerator::tierOf(4, 15, 3), 0);
    EXPECT_EQ(RandomCardGiftGenerator::tierOf(5, 15, 3), 1);
    EXPECT_EQ(RandomCardGiftGenerator::tierOf(20, 15, 3), 2);  // a bad store value stays in the list

    // Through the card screen's own step: level 14 of 15 pays from the third tier.
    kb::GameObject& go = rt.createObject("Cards");
    auto& cards = go.addComponent<RandomCardGiftGenerator>();
    // Amounts of different size make the coin total tell which tier paid: 100 can only be a single
    // gift from the third.
    cards.Tiers = {coinsOnly({1}), coinsOnly({10}), coinsOnly({100})};
    rt.store().setInt(keys::SelectedLevel, 14);
    rt.store().setInt(keys::TotalLevels, 15);
    cards.GiveRandomGiftWithSelectedLevel();
    EXPECT_EQ(rt.store().getInt(keys::TotalCoins), 100);
}

TEST_F(GiftsTest, ATierGivesOnlyWhatItHasAndSaysSoWhenNothingIsLeft) {
    kb::Random random(7);
    const RandomCardTier coins = coinsOnly({100});
    for (int i = 0; i < 20; ++i) {
        const std::string m = coins.GiveRandomGift(rt, random);
        EXPECT_EQ(m, "Congratulations You Have Recieved 100 Coins");
    }
    // Twenty gifts of 100 each. An empty draw or another kind of gift on any turn would leave the
    // total short.
    EXPECT_EQ(rt.store().getInt(keys::TotalCoins), 2000);

    // Only non-consumables, all owned: "No Gift Left"; every kind off: "No Gift".
    const auto& catalogue = kerbside::QENTGameplaySettings::getProducts(rt);
    ASSERT_FALSE(catalogue[2].Consumeable);
    // Marks the product as owned, so the tier below has a kind switched on but nothing in it that
    // can still be given. That is a different answer from a tier with every kind off.
    rt.store().setInt(keys::Product(2), 1);
    RandomCardTier owned;
    owned.ProductIds = {2};
    owned.GiveCoins = owned.GiveDiamonds = false;
    EXPECT_EQ(owned.GiveRandomGift(rt, random), "No Gift Left");
    EXPECT_EQ(rt.store().getInt(keys::Product(2)), 1);
    RandomCardTier none;
    none.GiveCoins = none.GiveDiamonds = none.GiveProduct = false;
    EXPECT_EQ(none.GiveRandomGift(rt, random), "No Gift");

    // A kind left on with an empty list is skipped rather than drawn from.
    RandomCardTier emptyDiamonds = coinsOnly({5});
    emptyDiamonds.GiveDiamonds = true;
    EXPECT_EQ(emptyDiamonds.GiveRandomGift(rt, random), "Congratulations You Have Recieved 5 Coins");
}

TEST_F(GiftsTest, TheShippedTiersSwitchOffEmptyKindsAndACardHandsBackToTheCompleteScreen) {
    const auto& products = kerbside::QENTGameplaySettings::Instance(rt).Products;
    // Only Coins is listed, so the loader has to turn the other two kinds off itself. A tier with
    // no list at all, or with a product id outside the catalogue, is refused.
    const auto tiers = content::parseGiftTiers(nlohmann::json::parse(R"({"tiers":[{"Coins":[100]}]})"), products);
    ASSERT_EQ(tiers.size(), 1u);
    EXPECT_TRUE(tiers[0].GiveCoins);
    EXPECT_FALSE(tiers[0].GiveDiamonds);
    EXPECT_FALSE(tiers[0].GiveProduct);
    EXPECT_THROW(content::parseGiftTiers(nlohmann::json::parse(R"({"tiers":[{}]})"), products), std::exception);
    EXPECT_THROW(content::parseGiftTiers(nlohmann::json::parse(R"({"tiers":[{"ProductIds":[99]}]})"), products), std::exception);

    rt.openScene("Gameplay");
    seconds(1.2);
    auto* screens = rt.findObjectOfType<kerbside::GameplayScreensHandler>();
    ASSERT_TRUE(screens);
    ASSERT_TRUE(screens->GiveCardOnLevelComplete);
    kerbside::GameplayScreensHandler::LevelDidCompleted();
    frames(1);
    ASSERT_TRUE(screens->RandomCardScreen->activeSelf());
    EXPECT_FALSE(screens->GCScreen->activeSelf());
    EXPECT_FALSE(rt.find("GiftDoneButton"));  // hidden until a card is picked
    // Taken before the pick because the kind of gift is random. Afterwards a rise in either count,
    // or ownership of one of the products, shows that something was really given.
    const int coinsBefore = rt.store().getInt(keys::TotalCoins);
    const int diamondsBefore = rt.store().getInt(keys::TotalDiamonds);
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*rt.find("Card2")));
    frames(1);
    EXPECT_EQ(rt.find("Card1"), nullptr);  // the cards are gone: one gift per level
    seconds(1.0);  // the card turns over on real time, whatever the time scale
    // At this scale one real second is only 0.01 s of game time, so a card turning on game time
    // would not have finished by now.
    EXPECT_EQ(rt.time().timeScale(), 0.01);
    kb::GameObject* result = rt.find("RandomCardResult");
    ASSERT_TRUE(result);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // random gift open.
    EXPECT_EQ(result->getComponent<kb::Text>()->text.rfind("Congratulations You Have Recieved ", 0), 0u);
    EXPECT_TRUE(rt.store().getInt(keys::TotalCoins) > coinsBefore || rt.store().getInt(keys::TotalDiamonds) > diamondsBefore ||
                rt.store().getInt(keys::Product(0)) + rt.store().getInt(keys::Product(1)) + rt.store().getInt(keys::Product(3)) > 0);
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*rt.find("GiftDoneButton")));
    frames(1);
    EXPECT_FALSE(screens->RandomCardScreen->activeSelf());
    EXPECT_TRUE(screens->GCScreen->activeSelf());
}

TEST_F(GiftsTest, TheFirstTimerStartIsReadyAndCollectingRestartsAt2213) {
    openMenu();
    EXPECT_FALSE(labelsShown());
    EXPECT_TRUE(timer().ReadyCaption->activeSelf());
    // With nothing stored the timer stands at 100, under the 650 limit for collecting, so the gift
    // is ready without any wait.
    EXPECT_EQ(timer().CurrentTime, 100.f);
    timer().GenerateGifts();
    const int coins = rt.store().getInt(keys::TotalCoins);
    EXPECT_TRUE(coins == 500 || coins == 1000 || coins == 1500) << coins;
    EXPECT_TRUE(labelsShown());
    frames(1);
    // The countdown reads as seconds shown in hours and minutes: 80000 is 22 h 13 min 20 s. It
    // falls by 60 per second of play, so one second later it is near 79940, which is 22:12.
    EXPECT_EQ(timer().TimerText->text, "22:13");
    seconds(1.0);
    EXPECT_EQ(timer().TimerText->text, "22:12");  // a displayed minute per second
    EXPECT_NEAR(rt.store().getFloat(keys::currentTime), 80000.f - 60.f, 8.f);
    timer().GenerateGifts();  // far above 650: ignored
    EXPECT_EQ(rt.store().getInt(keys::TotalCoins), coins);
}

TEST_F(GiftsTest, AStoredCountdownResumesAndAStoredShortOneEndsReadyAtZero) {
    // Well above 650, so the timer resumes counting and collecting must pay nothing.
    rt.store().setFloat(keys::currentTime, 5000.f);
    openMenu();
    EXPECT_TRUE(labelsShown());
    EXPECT_TRUE(timer().isRunning);
    EXPECT_NEAR(timer().CurrentTime, 5000.f, 8.f);
    timer().GenerateGifts();
    EXPECT_EQ(rt.store().getInt(keys::TotalCoins), 0);
    // The timer survives scene changes. Left alive, it would carry its own countdown into the next
    // menu instead of starting from the value stored for the row.
    rt.destroy(timer().gameObject());
    frames(1);

    // A short stored countdown ends ready: 100 at once, 260 after running down
    // inside the first 5 s, where it stops at 0 instead of going below.
    const struct {
        float stored;
        float endsAt;
    } table[] = {{100.f, 100.f}, {260.f, 0.f}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.stored);
        rt.store().setInt(keys::TotalCoins, 0);
        rt.store().setFloat(keys::currentTime, row.stored);
        openMenu();
        // At 60 per second, 260 is used up in about 4.3 s, so six seconds is enough to see it
        // stop. The row starting at 100 must not move at all.
        seconds(6.0);
        EXPECT_EQ(timer().CurrentTime, row.endsAt);
        // The repeating tick has to be cancelled at the end, not just ignored, and the countdown
        // labels give way to the ready state.
        EXPECT_FALSE(timer().isInvoking("TimerTickMS"));
        EXPECT_FALSE(labelsShown());
        timer().GenerateGifts();
        EXPECT_GE(rt.store().getInt(keys::TotalCoins), 500);
        EXPECT_EQ(timer().CurrentTime, 80000.f);
        rt.destroy(timer().gameObject());
        frames(1);
    }
}

TEST_F(GiftsTest, OneGiftTimerSurvivesSceneChangesAndWritesOnlyLabelsThatExist) {
    openMenu();
    timer().GenerateGifts();
    frames(1);
    rt.openScene("LevelSelection");
    seconds(1.0);
    // Counts inactive timers too, so a hidden duplicate brought in by a scene would also be
    // noticed.
    ASSERT_EQ(rt.findObjectsOfType<Timer1>(true).size(), 1u);
    EXPECT_EQ(timer().TimerText.get(), nullptr);  // the menu's label is gone and is not written
    // One second takes off about 60, so a drop of more than 50 shows it kept running with no label
    // to write to.
    EXPECT_LT(timer().CurrentTime, 80000.f - 50.f);  // it kept counting
    openMenu();
    ASSERT_EQ(rt.findObjectsOfType<Timer1>(true).size(), 1u);
    // The surviving timer has to pick up the label of the newly opened menu, since the one it had
    // went with the old scene.
    ASSERT_TRUE(timer().TimerText.get());
    frames(1);
    EXPECT_EQ(timer().TimerText->text.size(), 5u);
    EXPECT_TRUE(labelsShown());
}

}  // namespace
