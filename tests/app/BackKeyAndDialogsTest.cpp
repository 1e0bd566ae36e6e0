// The back key, the two exit dialogs and the first-visit hints. The dialogs
// give back the time scale they found, so "No" over a pause or result screen
// (0.01) or the mission dialog (0.00001) does not set the level running.

#include <gtest/gtest.h>

#include <string>

#include "app/BackHandler.h"
#include "app/ExitButtonGameplayHandler.h"
#include "app/ExitButtonMainMenuHandler.h"
#include "app/FirstTimeSceneLoad.h"
#include "app/GamePlaySceneBackHandler.h"
#include "app/MainMenuBackHandler.h"
#include "app/PersistentSingleton.h"
#include "app/PreferenceKeys.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "tests/platform/store/TempFolder.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// Adds a template that builds an object carrying just the Handler. The object takes the template's
// name, which is what dialog() searches for.
template <class Handler>
void registerDialogue(kb::Runtime& rt, const std::string& name) {
    // name is captured by value, because the builder is kept and runs after this call has
    // returned.
    rt.templates().add(name, [name](kb::Runtime& r) -> kb::GameObject& {
        kb::GameObject& go = r.createObject(name);
        go.addComponent<Handler>();
        return go;
    });
}

class BackKeyTest : public kbtest::RuntimeFixture {
protected:
    // Scenes are only registered here, and each test opens the one it needs. The loading scene is
    // empty, so a load that goes through it stays there and its name can be checked.
    void SetUp() override {
        registerDialogue<kerbside::ExitButtonMainMenuHandler>(rt, "MenuExit");
        registerDialogue<kerbside::ExitButtonGameplayHandler>(rt, "GameExit");
        rt.scenes().add("MainMenu", [](kb::Runtime& r) {
            r.createObject("Back").addComponent<kerbside::MainMenuBackHandler>().ExitDialogue = "MenuExit";
        });
        rt.scenes().add("Gameplay", [](kb::Runtime& r) {
            r.createObject("Back").addComponent<kerbside::GamePlaySceneBackHandler>().ExitDialogue = "GameExit";
        });
        rt.scenes().add("QENTInGameLoadingAnimated", [](kb::Runtime&) {});
    }
    // A whole key press: one frame with Escape down and one with it up, so that the next back()
    // counts as a new press.
    void back() {
        rt.get<kb::Input>().pressKey(kb::Key::Escape);
        frames(1);
        rt.get<kb::Input>().releaseKey(kb::Key::Escape);
        frames(1);
    }
    // Searches the active scene by name and skips objects already marked for destruction. Hidden
    // objects are still found, which lets a test tell a hidden dialog from a removed one.
    kb::GameObject* dialog(const char* name) {
        for (auto& o : rt.activeScene().objects())
            if (o->name() == name && !o->destroyRequested()) return o.get();
        return nullptr;
    }
    template <class H>
    H* handler() {
        return rt.findObjectOfType<H>();
    }
};

// Takes the menu dialog through a second press, No, the QUIT button and Yes. Opening it slows time
// to 0.01, and both a second press and No bring back the 1.0 it found.
TEST_F(BackKeyTest, MainMenuBackTwiceOpensAndClosesAndNoLeavesAHiddenDialogForOnePress) {
    rt.openScene("MainMenu");
    kb::LogCapture log;
    back();
    ASSERT_TRUE(dialog("MenuExit"));
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 0.01);
    back();
    EXPECT_FALSE(dialog("MenuExit"));
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 1.0);
    EXPECT_EQ(log.count("Escape Button Pressed"), 2);
    EXPECT_TRUE(log.contains("Instantiating Exit Dialogue"));
    EXPECT_TRUE(log.contains("Exit Dialogue"));
    EXPECT_TRUE(log.contains("Destroy Exit Dialogue"));

    back();
    // No gives the time scale back at once but only hides the dialog. The handler still counts it
    // as open, so the next press removes it and the one after that opens a new one.
    handler<kerbside::ExitButtonMainMenuHandler>()->ExitGameplayNoPressed();
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 1.0);
    frames(1);
    ASSERT_TRUE(dialog("MenuExit"));  // hidden, still the open dialog
    EXPECT_FALSE(dialog("MenuExit")->activeSelf());
    back();
    EXPECT_FALSE(dialog("MenuExit"));  // the first press only removed it
    back();
    ASSERT_TRUE(dialog("MenuExit"));
    EXPECT_TRUE(dialog("MenuExit")->activeSelf());

    // The menu's QUIT button after No brings up a fresh dialog at once.
    handler<kerbside::ExitButtonMainMenuHandler>()->ExitGameplayNoPressed();
    frames(1);
    handler<kerbside::MainMenuBackHandler>()->GameExitButtonPressed();
    frames(2);
    ASSERT_TRUE(dialog("MenuExit"));
    EXPECT_TRUE(dialog("MenuExit")->activeSelf());

    // Yes only raises the quit request, so the test keeps running and can read the flag.
    dialog("MenuExit")->getComponent<kerbside::ExitButtonMainMenuHandler>()->ExitGameplayYesPressed();
    EXPECT_TRUE(rt.get<kb::Application>().quitRequested());
    EXPECT_TRUE(log.contains("Quting Application"));
}

// Here No removes the dialog, unlike the menu's, so a single press opens the next one. Yes leaves
// by way of the loading scene, with the target's name put in the store.
TEST_F(BackKeyTest, GameplayNoClosesAndTheNextPressOpensAgain) {
    rt.openScene("Gameplay");
    back();
    ASSERT_TRUE(dialog("GameExit"));
    handler<kerbside::ExitButtonGameplayHandler>()->ExitGameplayNoPressed();
    frames(1);
    EXPECT_FALSE(dialog("GameExit"));
    back();
    ASSERT_TRUE(dialog("GameExit"));
    auto* exit = handler<kerbside::ExitButtonGameplayHandler>();
    EXPECT_EQ(exit->GameplayExitSceneName, "MainMenu");
    exit->ExitGameplayYesPressed();
    frames(1);
    EXPECT_EQ(rt.sceneName(), "QENTInGameLoadingAnimated");
    EXPECT_EQ(rt.store().getString(kerbside::keys::QENTSceneToLoadName), "MainMenu");
    // The dialog's 0.01 must not carry over into the next scene.
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 1.0);
}

// Each pace is tried with both ways of closing, No and a second press. With 0.00001, for instance,
// the dialog raises the scale to 0.01 and closing it puts 0.00001 back, not 1.
TEST_F(BackKeyTest, BackThenNoKeepsThePaceOfTheOverlayUnderTheDialog) {
    // Driving, a pause or result screen, the mission dialog.
    for (double overlay : {1.0, 0.01, 0.00001}) {
        rt.openScene("Gameplay");
        rt.time().setTimeScale(overlay);
        back();
        ASSERT_TRUE(dialog("GameExit")) << overlay;
        EXPECT_DOUBLE_EQ(rt.time().timeScale(), 0.01);
        handler<kerbside::ExitButtonGameplayHandler>()->ExitGameplayNoPressed();
        EXPECT_DOUBLE_EQ(rt.time().timeScale(), overlay);
        // Closed by a second press instead.
        frames(1);
        // The first press opens the dialog again over the restored pace, and the second closes it.
        back();
        back();
        EXPECT_FALSE(dialog("GameExit"));
        EXPECT_DOUBLE_EQ(rt.time().timeScale(), overlay);
    }
}

// BackHandler changes the scene within the key press: after the two frames of back() the active
// scene is already MainMenu.
TEST_F(BackKeyTest, DirectBackKeysLoadTheirSceneWithoutTheLoadingScene) {
    rt.scenes().add("Elsewhere", [](kb::Runtime& r) { r.createObject("Back").addComponent<kerbside::BackHandler>(); });
    rt.openScene("Elsewhere");
    frames(1);
    kb::LogCapture log;
    back();
    EXPECT_EQ(rt.sceneName(), "MainMenu");
    EXPECT_TRUE(log.contains("selectionscene Back1 "));
    EXPECT_TRUE(log.contains("selectionscene Back 2"));
    EXPECT_EQ(rt.store().getString(kerbside::keys::QENTSceneToLoadName), "");
}

// Each visit builds a new Runtime over the same store file, so whatever one visit knows of an
// earlier one can only come from that file.
TEST(FirstVisit, TheHintShowsOnTheFirstVisitOfEachSceneOnlyAcrossRestarts) {
    kbtest::TempFolder folder;
    auto visit = [&](const char* scene) {
        kb::Runtime rt;
        rt.setStore(kb::PreferenceStore::open(folder / "prefs.db"));
        kb::GameObject* hint = nullptr;
        rt.scenes().add("LevelSelection", [&](kb::Runtime& r) {
            hint = &r.createObject("Hint");
            r.createObject("First").addComponent<kerbside::FirstTimeSceneLoad>().OnLoad = *hint;
        });
        rt.scenes().add("Gameplay", [&](kb::Runtime& r) {
            hint = &r.createObject("Hint");
            r.createObject("First").addComponent<kerbside::FirstTimeSceneLoad>().OnLoad = *hint;
        });
        // The name may differ in case from the registered one: GamePlay opens the scene added as
        // Gameplay.
        rt.openScene(scene);
        rt.advanceFrame(1.0 / 60);
        // Read before rt goes out of scope, as hint points at an object that lives in it.
        return hint->activeSelf();
    };
    EXPECT_TRUE(visit("LevelSelection"));
    EXPECT_FALSE(visit("LevelSelection"));  // a new run, the same store file
    EXPECT_TRUE(visit("GamePlay"));         // another scene has its own key
    EXPECT_FALSE(visit("Gameplay"));        // whichever spelling opened it
}

// Loading A again builds a second Keeper. Two frames later one is left, at the same address as
// before, so it is the newer copy that goes.
TEST(PersistentSingletonTest, OneInstanceSurvivesSceneChangesAndASecondCopyGoes) {
    kb::Runtime rt;
    rt.scenes().add("A", [](kb::Runtime& r) { r.createObject("Keeper").addComponent<kerbside::PersistentSingleton>(); });
    rt.scenes().add("B", [](kb::Runtime&) {});
    rt.openScene("A");
    rt.advanceFrame(1.0 / 60);
    auto& first = kerbside::PersistentSingleton::Instance(rt);
    rt.loadScene("A");  // its builder makes a second copy
    rt.advanceFrame(1.0 / 60);
    rt.advanceFrame(1.0 / 60);
    EXPECT_EQ(rt.findObjectsOfType<kerbside::PersistentSingleton>().size(), 1u);
    EXPECT_EQ(&kerbside::PersistentSingleton::Instance(rt), &first);

    kb::Runtime other;  // no instance: one is made
    auto& made = kerbside::PersistentSingleton::Instance(other);
    EXPECT_EQ(made.gameObject().name(), "PersistentSingleton");
}

}  // namespace
