// The result screens: the unlock rule, time scales behind the overlays, the
// order of complete and fail, leaving through the loading scene, and the
// level-fail trigger.

#include <gtest/gtest.h>

#include "ads/AdsSink.h"
#include "app/PreferenceKeys.h"
#include "level/GameplayController.h"
#include "level/GameplayScreensHandler.h"
#include "level/LevelFailController.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/PreferenceStore.h"
#include "tests/support/RuntimeFixture.h"

using kerbside::GameplayScreensHandler;
namespace keys = kerbside::keys;

namespace {

// The fixture registers a one-object loading scene and a scene with the three overlays, then opens
// the second, so a test can press a button and see which scene follows. Tests write progress to
// the preference store, call the handler through its buttons or its static level events, and read
// back overlays, unlocked count, time scale and reported ads. Tests that loop over cases call
// SetUp again, which replaces the handler pointer, so handler fields and progress are set after
// it.
class ScreensTest : public kbtest::RuntimeFixture {
protected:
    void SetUp() override {
        rt.scenes().add("QENTInGameLoadingAnimated", [](kb::Runtime& r) { r.createObject("LoadingMarker"); });
        // The builder captures the fixture, so opening the scene again points handler at the newly
        // built component.
        rt.scenes().add("Screens", [this](kb::Runtime& r) { build(r); });
        rt.openScene("Screens");
        // The handler's startup runs in this frame and hides the overlays, which are created
        // active.
        frames(1);
    }
    void build(kb::Runtime& r) {
        kb::Runtime::BuildScope scope(r);
        // Found by name, as the handler does when its fields are empty.
        r.createObject("PauseScreen");
        r.createObject("GameCompleteScreen");
        r.createObject("GameFailScreen");
        handler = &r.createObject("Screens").addComponent<GameplayScreensHandler>();
    }
    // Walks the scene's whole object list, so hidden overlays are found too, which shown depends
    // on. An unknown name throws, so a misspelt one cannot pass for a hidden screen.
    kb::GameObject& screen(const char* name) {
        for (auto& o : rt.activeScene().objects())
            if (o->name() == name) return *o;
        throw std::runtime_error(name);
    }
    bool shown(const char* name) { return screen(name).activeSelf(); }
    kb::PreferenceStore& store() { return rt.store(); }
    // unlocked and total are counts while selected is a zero-based index, so with 3 levels
    // unlocked the newest one is selected 2.
    void progress(int unlocked, int selected, int total) {
        store().setInt(keys::UnlockedLevelsCount, unlocked);
        store().setInt(keys::SelectedLevel, selected);
        store().setInt(keys::TotalLevels, total);
    }
    int ads(const char* name) { return rt.get<kerbside::AdsSink>().count("ad", name); }

    GameplayScreensHandler* handler = nullptr;
};

}  // namespace

TEST_F(ScreensTest, StartRegistersTheHandlerAndHidesEveryOverlay) {
    EXPECT_EQ(GameplayScreensHandler::Instance.get(), handler);
    EXPECT_FALSE(shown("PauseScreen"));
    EXPECT_FALSE(shown("GameCompleteScreen"));
    EXPECT_FALSE(shown("GameFailScreen"));
}

TEST_F(ScreensTest, CompletingUnlocksOnlyTheNextOfTheNewestLevel) {
    struct Case {
        int unlocked, selected, total, expected;
        const char* what;
    };
    // A level is the newest when selected + 1 equals the unlocked count. In the first case 2 + 1
    // is 3, so the count grows to 4; in the third 0 + 1 is not 3, so it stays. The total caps the
    // result, and a stored count of 0 is treated as 1.
    const Case cases[] = {
        {3, 2, 5, 4, "newest level, more to come"},
        {3, 2, 3, 3, "newest level is the last"},
        {3, 0, 5, 3, "an older level"},
        {0, 0, 15, 2, "fresh store: the absent count is one level"},
        {15, 14, 15, 15, "everything unlocked"},
    };
    for (const auto& c : cases) {
        SetUp();  // a fresh scene per case
        progress(c.unlocked, c.selected, c.total);
        GameplayScreensHandler::LevelDidCompleted();
        EXPECT_EQ(store().getInt(keys::UnlockedLevelsCount), c.expected) << c.what;
        EXPECT_TRUE(shown("GameCompleteScreen")) << c.what;
        EXPECT_DOUBLE_EQ(rt.time().timeScale(), 0.01) << c.what;
        // A second completion of the same level unlocks nothing more.
        GameplayScreensHandler::LevelDidCompleted();
        // In the first case the count is now 4 while level 2 is still selected, so that level is
        // no longer the newest.
        EXPECT_EQ(store().getInt(keys::UnlockedLevelsCount), c.expected) << c.what;
    }
}

TEST_F(ScreensTest, PauseTwiceKeepsOnePauseScreenAndResumeAlwaysRestoresTime) {
    handler->ResumeButtonPressed();  // nothing shown: still time scale 1
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 1.0);
    handler->PauseButtonPressed();
    handler->PauseButtonPressed();
    EXPECT_TRUE(shown("PauseScreen"));
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 0.01);
    // The second press reports no further ad.
    EXPECT_EQ(ads("GamePaused"), 1);
    // Pauses do not nest: one resume undoes both presses.
    handler->ResumeButtonPressed();
    EXPECT_FALSE(shown("PauseScreen"));
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 1.0);
}

TEST_F(ScreensTest, FailOpensOverCompleteAndOnlyOnce) {
    progress(1, 0, 5);
    GameplayScreensHandler::LevelDidCompleted();
    GameplayScreensHandler::LevelDidFailed();
    GameplayScreensHandler::LevelDidFailed();
    EXPECT_TRUE(shown("GameCompleteScreen"));
    EXPECT_TRUE(shown("GameFailScreen"));
    EXPECT_EQ(ads("LevelComplete"), 1);
    EXPECT_EQ(ads("LevelFailed"), 1);
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 0.01);
}

TEST_F(ScreensTest, AfterTheFailScreenACompletionUnlocksAndShowsNothing) {
    // Straight on, and through a gift card that is finished behind the fail screen.
    for (bool gift : {false, true}) {
        // Has to come before the handler's fields are set, because it builds a new handler.
        SetUp();
        auto& card = rt.createObject("RandomCardScreen");
        card.setActive(false);
        handler->RandomCardScreen = card;
        handler->GiveCardOnLevelComplete = gift;
        progress(1, 0, 5);
        if (gift) GameplayScreensHandler::LevelDidCompleted();  // the card is up when time runs out
        GameplayScreensHandler::LevelDidFailed();
        // Finishing the card is what would normally continue to the complete screen, so this is
        // the second way a completion can arrive after the failure.
        if (gift) handler->GiftDidGivenNonStatic();
        else GameplayScreensHandler::LevelDidCompleted();
        EXPECT_FALSE(shown("GameCompleteScreen")) << gift;
        // Level 0 with one level unlocked is the newest, so without the earlier failure this count
        // would have become 2.
        EXPECT_EQ(store().getInt(keys::UnlockedLevelsCount), 1) << gift;
        EXPECT_EQ(ads("LevelComplete"), 0) << gift;
        EXPECT_TRUE(shown("GameFailScreen")) << gift;
    }
}

TEST_F(ScreensTest, LeavingGoesThroughTheLoadingSceneAtFullSpeed) {
    struct Case {
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*press)(GameplayScreensHandler&);
        int selected, total;
        const char* target;
        int selectedAfter;
    };
    // Next is bounded by the total: from 2 of 5 it goes to 3, but from 4 the next index would be
    // 5, outside the range 0 to 4, so the selection stays.
    const Case cases[] = {
        {[](GameplayScreensHandler& h) { h.RestartButtonPressed(); }, 2, 5, "Gameplay", 2},
        {[](GameplayScreensHandler& h) { h.NextLevelButtonPressed(); }, 2, 5, "Gameplay", 3},
        {[](GameplayScreensHandler& h) { h.NextLevelButtonPressed(); }, 4, 5, "Gameplay", 4},  // the last level replays
        {[](GameplayScreensHandler& h) { h.HomeButtonPressed(); }, 2, 5, "MainMenu", 2},
    };
    for (const auto& c : cases) {
        SetUp();
        progress(3, c.selected, c.total);
        // Pausing first slows time to 0.01, so the check for 1.0 shows that the button restored
        // it.
        handler->PauseButtonPressed();
        c.press(*handler);
        // Checked before the next frame, so the press itself has to restore the time scale, not
        // the scene change.
        EXPECT_DOUBLE_EQ(rt.time().timeScale(), 1.0);
        frames(1);
        EXPECT_EQ(rt.sceneName(), "QENTInGameLoadingAnimated");
        // The scene opened is the loading scene; the real destination travels in the store under
        // this key.
        EXPECT_EQ(store().getString(keys::QENTSceneToLoadName), c.target);
        EXPECT_EQ(store().getInt(keys::SelectedLevel), c.selectedAfter);
    }
    EXPECT_EQ(ads("BackToMainMenu"), 1);
}

TEST_F(ScreensTest, GiftCardComesFirstWhenEnabled) {
    auto& card = rt.createObject("RandomCardScreen");
    card.setActive(false);
    handler->RandomCardScreen = card;
    handler->GiveCardOnLevelComplete = true;
    progress(1, 0, 5);
    GameplayScreensHandler::LevelDidCompleted();
    EXPECT_TRUE(card.activeSelf());
    EXPECT_FALSE(shown("GameCompleteScreen"));
    EXPECT_EQ(store().getInt(keys::UnlockedLevelsCount), 1);  // not before the complete screen
    // Capturing has to begin before the call whose message is checked.
    kb::LogCapture log;
    handler->GiftDidGivenNonStatic();
    EXPECT_TRUE(log.contains("Gift Did Given Non Static"));
    EXPECT_FALSE(card.activeSelf());
    EXPECT_TRUE(shown("GameCompleteScreen"));
    EXPECT_EQ(store().getInt(keys::UnlockedLevelsCount), 2);
}

TEST_F(ScreensTest, FailTriggerAnswersOnlyToThePlayersBus) {
    rt.createObject("Controller").addComponent<kerbside::GameplayController>();
    auto& trigger = rt.createObject("FailZone").addComponent<kerbside::LevelFailController>();
    frames(1);
    auto& stranger = rt.createObject("Car").addComponent<kb::BoxCollider>();
    stranger.gameObject().setTag("Traffic");
    auto& bus = rt.createObject("Bus").addComponent<kb::BoxCollider>();
    bus.gameObject().setTag("Player");

    // The hook is called directly, so the colliders need neither size nor overlap; they only bring
    // along their tagged objects. The stranger goes first because the fail screen stays up once it
    // has opened.
    kb::ComponentHooks::triggerEnter(trigger, stranger);
    EXPECT_FALSE(shown("GameFailScreen"));
    kb::ComponentHooks::triggerEnter(trigger, bus);
    EXPECT_TRUE(shown("GameFailScreen"));
}
