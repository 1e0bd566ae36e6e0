// The main menu as the game builds it: first-start markers and sound, the
// steering mode stored here and applied in a level, sound off carried into
// the gameplay scene, the rating prompt's sequence, the "FirstTime" marker,
// state selection and the shop buttons' back scenes.

#include <gtest/gtest.h>

#include <string>

#include "ads/AdsSink.h"
#include "app/PlayerOptions.h"
#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "content/ContentRegistry.h"
#include "menus/DailyRewardsHandler.h"
#include "level/DriverControls.h"
#include "level/GameplayController.h"
#include "menus/MainMenuButtons.h"
#include "menus/MainMenuSceneHandler.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/support/RuntimeFixture.h"

namespace keys = kerbside::keys;

namespace {

// Opens the main menu built by the game's own content registration and checks what its operations
// leave in the store, on screen, in the audio and in the scenes that follow. SetUp() registers the
// content and fills in the profile before openMenu() loads the scene and runs a frame. menu() and
// markerOn() look the handler up afresh, so they need the menu scene to be open but stay right
// after it is reopened. The steering flags, the reward check and the display count are static and
// outlive a test's runtime, so SetUp() resets them.
class MainMenuTest : public kbtest::RuntimeFixture {
protected:
    void SetUp() override {
        content::registerAll(rt);
        // A named company: the profile editor (tested on its own) stays closed.
        rt.store().setString(keys::CompanyName, "Kerbside Lines");
        rt.store().setString(keys::DriverName, "Sam");
        kerbside::DailyRewardsHandler::CheckedThisRun = true;  // this run's reward check is done
        // The rating prompt depends on this count, so starting from 0 makes a test's first
        // openMenu() the first showing, whichever tests ran before.
        kerbside::QENTApplication::MainMenuDisplayCount = 0;
        kerbside::options::applySteeringFlags(0);
    }
    // A test that ends in wheel mode would otherwise hand its flags to whatever runs next in the
    // same process.
    void TearDown() override { kerbside::options::applySteeringFlags(0); }
    void openMenu() {
        rt.openScene("MainMenu");
        frames(1);
    }
    kerbside::MainMenuSceneHandler& menu() { return *rt.findObjectOfType<kerbside::MainMenuSceneHandler>(); }
    // The marker is the first child of the mode's control, so a child placed ahead of it would
    // change what is read here. Only the marker's own flag is read, so it does not matter whether
    // the panel around it is open.
    bool markerOn(int mode) {
        return menu().controls[static_cast<size_t>(mode)]->transform().children().front()->gameObject().activeSelf();
    }
    // True only if the object exists and it and its parents are active. False covers both hidden
    // and absent; a test that must tell them apart asks rt.find() itself.
    bool shown(const char* name) {
        kb::GameObject* go = rt.find(name);
        return go && go->activeInHierarchy();
    }
    // Runs until the scene arrives, however many frames a loading scene in between takes, and
    // gives up with false after 600 frames instead of hanging.
    bool framesUntilScene(const std::string& name) {
        for (int i = 0; i < 600 && rt.sceneName() != name; ++i) frames(1);
        return rt.sceneName() == name;
    }
};

TEST_F(MainMenuTest, FirstStartShowsTheButtonsModeAndSoundOn) {
    openMenu();
    EXPECT_TRUE(markerOn(0));
    EXPECT_FALSE(markerOn(1));
    EXPECT_FALSE(markerOn(2));
    EXPECT_EQ(rt.get<kb::AudioSystem>().listenerVolume(), 1.f);
    EXPECT_EQ(menu().Sound->sprite, menu().SoundOn);
    EXPECT_TRUE(shown("StartingScreen"));
    // "MainMenu" is here an object inside the scene of the same name, hidden until the starting
    // screen is left.
    EXPECT_FALSE(shown("MainMenu"));
}

TEST_F(MainMenuTest, TheWheelModeIsKeptByTheMenuAndAppliedInALevelWithoutRewritingIt) {
    openMenu();
    menu().SteeringControls();
    EXPECT_EQ(rt.store().getInt(keys::Controls), 1);
    EXPECT_TRUE(markerOn(1));
    openMenu();  // leave and come back
    EXPECT_TRUE(markerOn(1));
    EXPECT_FALSE(markerOn(0));

    // The flags are cleared but the store is not, so wheel mode seen in the level can only have
    // come from the stored value.
    kerbside::options::applySteeringFlags(0);  // as a fresh run would start
    rt.openScene("Gameplay");
    seconds(1.2);
    // The driver's controls come up only after these steps in this order: confirm the destination,
    // then start the engine, with time to settle between them.
    rt.findObjectOfType<kerbside::GameplayController>()->DestinationSelected_OkClick();
    seconds(0.5);
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*rt.find("EngineStartButton")));  // the controls come up
    frames(2);
    EXPECT_TRUE(kb::VehicleController::useSteeringWheel);
    EXPECT_FALSE(kb::VehicleController::useTiltSteering);
    auto* driver = rt.findObjectOfType<kerbside::DriverControls>();
    ASSERT_TRUE(driver);
    EXPECT_TRUE(driver->steeringWheel->gameObject().activeSelf());
    EXPECT_FALSE(driver->steerLeft->gameObject().activeSelf());
    // The level applies the mode but must leave the stored choice as the menu wrote it.
    EXPECT_EQ(rt.store().getInt(keys::Controls), 1);
}

TEST_F(MainMenuTest, SoundOffInTheMenuSilencesTheGameplayScene) {
    openMenu();
    // Sound starts on, so a single press switches it off.
    menu().SoundSettings();
    EXPECT_EQ(rt.store().getInt(keys::SoundOFF), 1);
    EXPECT_EQ(menu().Sound->sprite, menu().SoundOff);
    rt.openScene("Gameplay");
    seconds(1.2);
    rt.findObjectOfType<kerbside::GameplayController>()->DestinationSelected_OkClick();
    seconds(0.5);
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*rt.find("EngineStartButton")));
    frames(2);
    auto& audio = rt.get<kb::AudioSystem>();
    EXPECT_EQ(audio.listenerVolume(), 0.f);
    // Muting sets the listener's volume to 0 but does not stop clips. One must be playing, or the
    // gain loop below would have nothing to look at.
    ASSERT_TRUE(audio.isClipPlaying("EngineHum"));  // the engine runs, unheard
    for (const kb::PlayingSound& s : audio.playing()) EXPECT_EQ(s.gain, 0.f) << s.clip->name;
    // The next menu start shows the off icon.
    openMenu();
    EXPECT_EQ(menu().Sound->sprite, menu().SoundOff);
}

TEST_F(MainMenuTest, EachOperationClicksByItsOwnRule) {
    openMenu();
    // Each row gives an operation's name and the number of "Click" sounds one call must add. The
    // rows run on the same open menu, so each starts from the state the row before left behind.
    const std::pair<const char*, int> table[] = {
        {"StartGamePlay", 1},       {"BackToStartingScreen", 1}, {"PlayBtnPressed", 1},
        {"GarageButtonPressed", 0}, {"BackToMainMenu", 1},       {"LevelSelectionPressed", 1},
        {"BackToVehicleSelection", 1}, {"SettingsBtnPressed", 1}, {"closeSettings", 1},
        {"CompanyProfileButtonPressed", 0}, {"UI_Controls", 1}, {"SteeringControls", 1},
        {"AccelerometerControls", 1}, {"GameControls", 0}, {"SoundSettings", 1}, {"WatchVideoAd", 0},
    };
    auto& audio = rt.get<kb::AudioSystem>();
    for (const auto& [operation, clicks] : table) {
        // The play count keeps growing over the table, so only the difference across one call is
        // compared.
        const int before = audio.playCount("Click");
        // The call has to succeed, or a row expecting 0 clicks could pass without its operation
        // having run.
        ASSERT_TRUE(menu().call(operation)) << operation;
        EXPECT_EQ(audio.playCount("Click") - before, clicks) << operation;
    }
}

TEST_F(MainMenuTest, TheRatingPromptComesOnTheSecondFourthAndSeventhShowing) {
    // A reference into the sink, so changes here reach the menus opened afterwards. The prompt
    // needs a store page to send the player to, so the prefix and identifier are set before the
    // first showing.
    auto& brand = rt.get<kerbside::AdsSink>().brand;
    brand.StorePagePrefix = "https://example.org/store?id=";
    brand.PackageIdentifier = "org.kerbside.game";
    std::vector<bool> prompts;
    for (int i = 0; i < 8; ++i) {
        openMenu();
        prompts.push_back(shown(kerbside::MainMenuButtons::kRateUsDialogueName));
    }
    // Entry i belongs to showing i + 1, so the true values at 1, 3 and 6 are the second, fourth
    // and seventh showings.
    EXPECT_EQ(prompts, (std::vector<bool>{false, true, false, true, false, false, true, false}));
    rt.findObjectOfType<kerbside::MainMenuButtons>()->CloseRateUs();
    EXPECT_FALSE(shown(kerbside::MainMenuButtons::kRateUsDialogueName));

    // With nowhere to rate, there is no prompt to show.
    brand = kerbside::ApplicationBrand();
    openMenu();
    openMenu();
    // This asks for more than hidden: the dialogue object must not exist in the scene at all.
    EXPECT_EQ(rt.find(kerbside::MainMenuButtons::kRateUsDialogueName), nullptr);
}

TEST_F(MainMenuTest, StartWritesFirstTimeOnceAndPlayingAStateStoresItAndOpensGamePlay) {
    openMenu();
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*rt.find("StartButton")));
    EXPECT_EQ(rt.store().getInt(keys::FirstTime), 1);
    EXPECT_TRUE(shown("MainMenu"));
    EXPECT_TRUE(shown("BlackOut"));
    // The value 7 tells an entry left alone from one written again, which would read 1.
    rt.store().setInt(keys::FirstTime, 7);
    menu().StartGamePlay();
    EXPECT_EQ(rt.store().getInt(keys::FirstTime), 7);
    seconds(0.5);
    EXPECT_FALSE(shown("BlackOut"));  // the black-out ends by hiding itself

    // Garage, then the state selection over it.
    menu().PlayBtnPressed();
    EXPECT_TRUE(shown("VehicleSelection"));
    menu().LevelSelectionPressed();
    EXPECT_TRUE(shown("StateSelection"));
    EXPECT_TRUE(shown("VehicleSelection"));  // the garage stays under it
    EXPECT_TRUE(shown("TimeOfDay"));         // the sky's choosers sit in it
    // One step back closes both layers, the state selection and the garage under it.
    menu().BackToMainMenu();
    EXPECT_FALSE(shown("StateSelection"));
    EXPECT_FALSE(shown("VehicleSelection"));
    EXPECT_TRUE(shown("MainMenu"));

    // The 2 goes under SelectedState, not under the SelectedLevel key that the level selection
    // scene writes.
    menu().SelectLevel(2);
    EXPECT_EQ(rt.store().getInt(keys::SelectedState), 2);
    EXPECT_EQ(rt.store().getString(keys::QENTSceneToLoadName), "GamePlay");
    ASSERT_TRUE(framesUntilScene("Gameplay"));  // the one scene, whichever spelling asked for it
}

TEST_F(MainMenuTest, ShopButtonsShowWithTheirScenesTheAdvertButtonNeverAndBothNameTheirBackScene) {
    openMenu();
    // Walks the whole scene so that every object with one of these names is checked. It reads each
    // one's own flag, because the panels around the buttons may be closed while the starting
    // screen shows.
    for (auto& o : rt.activeScene().objects()) {
        if (o->name() == "StoreButton" || o->name() == "ProductsButton") {
            EXPECT_TRUE(o->activeSelf()) << o->name();
        }
        if (o->name() == "WatchVideoButton") {
            EXPECT_FALSE(o->activeSelf()) << o->name();
        }
    }
    auto* buttons = rt.findObjectOfType<kerbside::MainMenuButtons>();
    buttons->StoreButtonPressed();
    EXPECT_EQ(rt.store().getString(keys::StoreBackScene), "MainMenu");
    buttons->ProductsPurchaseButtonPressed();
    EXPECT_EQ(rt.store().getString(keys::ProductBackScene), "MainMenu");
}

TEST_F(MainMenuTest, LinksOpenOnlyWhenTheirAddressIsSet) {
    openMenu();
    auto* buttons = rt.findObjectOfType<kerbside::MainMenuButtons>();
    buttons->FBButtonClick();  // the shipped brand has no pages
    EXPECT_TRUE(rt.get<kb::Application>().openedUrls().empty());
    // The addresses are set after the menu has opened and still count, because they are read at
    // the click.
    buttons->Brand.FB_URL = "https://example.org/kerbside";
    buttons->Brand.StorePagePrefix = "https://example.org/store?id=";
    buttons->Brand.PackageIdentifier = "org.kerbside.game";
    buttons->FBButtonClick();
    buttons->RateUsButtonClick();
    // The whole list is compared, so the order matters and the first click must have added
    // nothing. The store page is the prefix with the package identifier joined on.
    EXPECT_EQ(rt.get<kb::Application>().openedUrls(),
              (std::vector<std::string>{"https://example.org/kerbside", "https://example.org/store?id=org.kerbside.game"}));
}

}  // namespace
