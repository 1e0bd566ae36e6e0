// The coin read-outs and the click sound holder.

#include <limits>

#include <gtest/gtest.h>

#include "app/CoinsController.h"
#include "app/CoinsDiamondsDisplayCount.h"
#include "app/PreferenceKeys.h"
#include "app/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

namespace keys = kerbside::keys;

class CoinsAndSoundTest : public kbtest::RuntimeFixture {};

TEST_F(CoinsAndSoundTest, TheCoinReadOutFollowsTheStoreAndAddsCoins) {
    rt.store().setInt(keys::TotalCoins, 40);
    // Pointers carry the objects out of the build scope, which has to close before the checks
    // begin.
    kb::Text* textPtr = nullptr;
    kb::GameObject* animPtr = nullptr;
    kerbside::CoinsController* coinsPtr = nullptr;
    {
        kb::Runtime::BuildScope scope(rt);  // created with its fields set, as a scene builds it
        textPtr = &rt.createObject("CoinsText").addComponent<kb::Text>();
        animPtr = &rt.createObject("CoinsIncrement");
        coinsPtr = &rt.createObject("Coins").addComponent<kerbside::CoinsController>();
        coinsPtr->CoinsText = textPtr;
        coinsPtr->CoinsIncrementAnim = animPtr;
    }
    auto& text = *textPtr;
    auto& anim = *animPtr;
    auto& coins = *coinsPtr;
    // The balance has been read by the time the scope closes, before any frame has run.
    EXPECT_EQ(coins.TotalCoins, 40);
    frames(1);
    EXPECT_FALSE(anim.activeSelf());
    EXPECT_EQ(text.text, "40");
    rt.store().setInt(keys::TotalCoins, 90);  // a purchase elsewhere
    // Nothing tells the controller of the change; it picks the new balance up from the store on
    // the next frame.
    frames(1);
    EXPECT_EQ(text.text, "90");
    // 90 - 100 gives -10, which reaches the store and TotalCoins within the call, without waiting
    // for a frame.
    coins.Add_Coins(-100);  // balances are not clamped
    EXPECT_EQ(rt.store().getInt(keys::TotalCoins), -10);
    EXPECT_EQ(coins.TotalCoins, -10);
}

// A sum outside the int range stops at the nearer limit instead of wrapping round.
TEST_F(CoinsAndSoundTest, AddingCoinsHoldsTheBalanceAtTheIntRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int balance, added, expected;
    };
    // kMax - 5 + 100 would pass the top by 95, so kMax is kept. kMax + kMin fits and gives -1, and
    // kMax - 5 + 5 lands exactly on the limit, so neither may be altered.
    const Case cases[] = {
        {kMax - 5, 100, kMax}, {kMax, kMax, kMax},  {kMin + 5, -100, kMin},
        {kMin, kMin, kMin},    {kMax, kMin, -1},    {kMax - 5, 5, kMax},
    };
    // No text or increment object is set, so Add_Coins has to work without them.
    auto& coins = rt.createObject("Coins").addComponent<kerbside::CoinsController>();
    for (const auto& c : cases) {
        rt.store().setInt(keys::TotalCoins, c.balance);
        coins.Add_Coins(c.added);
        EXPECT_EQ(rt.store().getInt(keys::TotalCoins), c.expected) << c.balance << " + " << c.added;
        EXPECT_EQ(coins.TotalCoins, c.expected);
    }
}

// The display first runs with the diamonds text alone and gets its coins text later; a missing
// text must not stop the other from being filled.
TEST_F(CoinsAndSoundTest, TheBalanceDisplayFillsOnlyTheTextsItHas) {
    rt.store().setInt(keys::TotalCoins, 1234567);
    rt.store().setInt(keys::TotalDiamonds, 8);
    auto& diamonds = rt.createObject("Diamonds").addComponent<kb::Text>();
    auto& display = rt.createObject("Display").addComponent<kerbside::CoinsDiamondsDisplayCount>();
    display.DiamondsCountDisplay = diamonds;
    frames(1);
    EXPECT_EQ(diamonds.text, "8");
    auto& coins = rt.createObject("Coins").addComponent<kb::Text>();
    display.CoinsCountDisplay = coins;
    frames(1);
    EXPECT_EQ(coins.text, "1234567");  // no grouping
}

TEST_F(CoinsAndSoundTest, TheClickSourceIsMadeFromTheClipStoppedAndPlaysOnClick) {
    auto& holder = rt.createObject("Sounds").addComponent<kerbside::SoundController>();
    // Only the clip is given; the holder makes and sets up the AudioSource itself.
    holder.ButtonAudioClip = kb::sounds::click();
    frames(1);
    kb::AudioSource* source = holder.ButtonAudioSource.get();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->clip, holder.ButtonAudioClip);
    EXPECT_FALSE(source->loop);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_EQ(source->rolloff, kb::AudioRolloff::Linear);
    EXPECT_FALSE(source->isPlaying());
    holder.ButtonClick();
    EXPECT_TRUE(source->isPlaying());
}
