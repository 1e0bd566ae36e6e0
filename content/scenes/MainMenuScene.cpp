/*
 * Builds the main menu scene: a manager object whose components carry out the menu's actions, and
 * one canvas with the start screen, menu, garage, state selection and dialogs. The panel builders
 * bind buttons to operations by name on the handler, the shop and link component or the back
 * handler. They also store panels in the handler, which later steps read back. The order in
 * buildMainMenuScene therefore matters: the manager first, the menu and garage before the code
 * that looks them up, and the black-out after the canvas's other panels.
 */
#include "content/scenes/MainMenuScene.h"

#include <string>

#include "ads/AdsSink.h"
#include "app/BackHandler.h"
#include "app/ButtonClickSound.h"
#include "app/CoinsDiamondsDisplayCount.h"
#include "app/DisplaySettings.h"
#include "app/FirstTimeSceneLoad.h"
#include "app/FrameRate.h"
#include "app/FrameworkStartup.h"
#include "app/MainMenuBackHandler.h"
#include "app/PlayerOptions.h"
#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "app/QualitySettingsDropDown.h"
#include "app/SliderValueText.h"
#include "app/SoundController.h"
#include "app/BackgroundMusicVolume.h"
#include "app/DisableWhenShown.h"
#include "app/EffectsVolume.h"
#include "content/hud/BlackOutFlash.h"
#include "content/hud/GiftTimerPanel.h"
#include "content/hud/MenuArt.h"
#include "content/hud/MenuWidgets.h"
#include "content/hud/SaveNoticeBuilder.h"
#include "content/garage/GaragePanel.h"
#include "content/garage/GarageShowroom.h"
#include "content/garage/HideWhileShown.h"
#include "garage/VehiclesController.h"
#include "content/scenes/CompanyProfilePanel.h"
#include "content/scenes/DailyRewardDialog.h"
#include "menus/CompanyInfo.h"
#include "content/scenes/ExitDialogues.h"
#include "content/scenes/StateSelection.h"
#include "content/scenes/StateSelectionMenu.h"
#include "level/BlackOutController.h"
#include "menus/DailyRewardsHandler.h"
#include "menus/MainMenuButtons.h"
#include "menus/MainMenuSceneHandler.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content {

namespace {

using kerbside::MainMenuButtons;
using kerbside::MainMenuSceneHandler;
using ui::Place;

/// The keys the game answers to, shown in the settings dialog.
const char* kKeyBindings =
    "W / S or Up / Down   throttle and brake\n"
    "A / D or Left / Right   steer\n"
    "Space   handbrake\n"
    "F drive, P park, R reverse (or 3 / 2 / 1)\n"
    "H horn, Q / E indicators\n"
    "Escape   back (controller: B)\n"
    "Menus: arrows and Enter (controller: pad and A)";

// True when the runtime can resolve the name to a scene it knows; used to decide whether a button
// that opens the scene is shown.
bool sceneExists(kb::Runtime& rt, std::string_view name) { return rt.scenes().canonicalName(name).has_value(); }

/// A full-screen panel that dims the menu's sky behind it, so its text reads well.
kb::GameObject& veiled(kb::Runtime& rt, kb::Transform& c, const char* name) {
    // At an alpha of 0.75 a quarter of the sky's light still comes through. The veil is no raycast
    // target, so the empty area around the buttons does not catch clicks.
    kb::GameObject& panel = ui::panel(rt, c, name, Place::stretch(), kb::Color(0.07f, 0.1f, 0.15f, 0.75f));
    panel.getComponent<kb::Image>()->raycastTarget = false;
    return panel;
}

// All the main buttons share the x position and size, so callers choose just the height, measured
// from the screen's centre.
kb::Button& menuButton(kb::Runtime& rt, kb::Transform& parent, const std::string& name, float y,
                       const std::string& caption, const kb::Color& face) {
    return ui::button(rt, parent, name, Place::at(ui::kCentre, {0, y}, {380, 72}), caption, face);
}

// This screen is left active while the menu panel is switched off after building, so the scene
// opens here.
void buildStartingScreen(kb::Runtime& rt, kb::Transform& c, MainMenuSceneHandler& handler) {
    kb::GameObject& screen = veiled(rt, c, mainmenu::StartingScreen);
    kb::Transform& s = screen.transform();
    ui::label(rt, s, "Title", Place::at(ui::kCentre, {0, 150}, {900, 120}), "KERBSIDE", 104, ui::kMenuGold).bold = true;
    ui::label(rt, s, "Subtitle", Place::at(ui::kCentre, {0, 60}, {900, 50}), "Run the city's buses", 36);
    kb::Button& start = ui::button(rt, s, "StartButton", Place::at(ui::kCentre, {0, -70}, {360, 90}), "START", ui::kMenuGreen);
    // Operations are bound by name, so renaming one on the handler means changing the string here
    // too; the C++ compiler does not check it.
    ui::onClick(start, handler, "StartGamePlay");
    kb::Text& hint = ui::label(rt, s, "FirstVisitHint", Place::at(ui::kBottom, {0, 60}, {1000, 80}),
                               "Welcome! Press START, then PLAY to take your bus out.\nEscape goes back; Escape here offers to quit.",
                               26, kb::Color(1, 1, 1, 0.8f));
    // The hint is handed over as the object to show on a first visit; on its own it is an ordinary
    // label of this screen.
    screen.addComponent<kerbside::FirstTimeSceneLoad>().OnLoad = hint.gameObject();
    ui::navigable(screen);
    handler.StartingScreen = screen;
}

// The buttons go to three different components: screens and settings to the handler, level
// selection and the shop and links to MainMenuButtons, and quitting to the back handler. All three
// must already exist on the manager, since they are taken by reference.
void buildMenuPanel(kb::Runtime& rt, kb::Transform& c, MainMenuSceneHandler& handler, MainMenuButtons& buttons,
                    kerbside::MainMenuBackHandler& back) {
    kb::GameObject& menu = veiled(rt, c, mainmenu::MainMenu);
    kb::Transform& m = menu.transform();
    // Below the company card in the top-left corner, above the menu buttons.
    ui::label(rt, m, "Title", Place::at(ui::kTop, {0, -86}, {900, 80}), "KERBSIDE", 64, ui::kMenuGold).bold = true;

    kb::GameObject& coins = ui::panel(rt, m, "Coins", Place::at(ui::kTopRight, {-20, -20}, {220, 56}), kb::Color(0, 0, 0, 0.5f));
    // The "0" in the label is a placeholder; the display component receives the label so that it
    // can write the count into it.
    auto& display = coins.addComponent<kerbside::CoinsDiamondsDisplayCount>();
    display.CoinsCountDisplay = ui::label(rt, coins.transform(), "CoinsText", Place::stretch(), "0", 30, ui::kMenuGold);
    ui::icon(rt, coins.transform(), "CoinIcon", Place::at(ui::kRight, {-10, 0}, {36, 36}), kb::textures::Icon::Coin, ui::kMenuGold);

    // The five heights step down by 85 from 140 to -200. With buttons 72 high that leaves a gap of
    // 13, so another button needs the same step.
    ui::onClick(menuButton(rt, m, "PlayButton", 140, "PLAY", ui::kMenuGreen), handler, "PlayBtnPressed");
    ui::onClick(menuButton(rt, m, "LevelsButton", 55, "LEVELS", ui::kMenuBlue), buttons, "StartButtonPressed");
    ui::onClick(menuButton(rt, m, "GarageButton", -30, "GARAGE", ui::kMenuBlue), handler, "GarageButtonPressed");
    ui::onClick(menuButton(rt, m, "SettingsButton", -115, "SETTINGS", ui::kMenuGrey), handler, "SettingsBtnPressed");
    ui::onClick(menuButton(rt, m, "QuitButton", -200, "QUIT", ui::kMenuRed), back, "GameExitButtonPressed");

    kb::Button& toStart = ui::button(rt, m, "MenuBackButton", Place::at(ui::kBottomLeft, {20, 20}, {160, 60}), "BACK", ui::kMenuGrey);
    ui::onClick(toStart, handler, "BackToStartingScreen");

    // The shop and link buttons along the bottom right; each shows only when
    // what it opens exists (a scene, an address). This game shows no adverts,
    // so the rewarded-video button stays hidden.
    const kerbside::ApplicationBrand& brand = rt.get<kerbside::AdsSink>().brand;
    // One row of the table below. The target points to a component owned by its game object, and
    // the table itself is gone once the buttons are bound.
    struct Extra {
        const char* name;
        const char* caption;
        kb::Component* target;
        const char* operation;
        bool shown;
    };
    // Whether a button shows is worked out once, while the scene is built. Rating needs both the
    // store prefix and the package identifier, because the page address takes both parts; the
    // links need just their own address.
    const Extra extras[] = {
        {"StoreButton", "STORE", &buttons, "StoreButtonPressed", sceneExists(rt, kerbside::scenes::Store)},
        {"ProductsButton", "PRODUCTS", &buttons, "ProductsPurchaseButtonPressed",
         sceneExists(rt, kerbside::scenes::ProductPurchase)},
        {"RateUsButton", "RATE US", &buttons, "RateUsButtonClick",
         !brand.StorePagePrefix.empty() && !brand.PackageIdentifier.empty()},
        {"MoreAppsButton", "MORE GAMES", &buttons, "MoreAppsButtonClick", !brand.MoreAppURL_Android.empty()},
        {"FacebookButton", "FACEBOOK", &buttons, "FBButtonClick", !brand.FB_URL.empty()},
        {"TwitterButton", "TWITTER", &buttons, "TwitterButtonClick", !brand.Twitter_URL.empty()},
        {"PrivacyButton", "PRIVACY", &buttons, "PrivacyPolicyButtonPress", !brand.PrivacyPolicyURL.empty()},
        {"WatchVideoButton", "FREE COINS", &handler, "WatchVideoAd", false},
    };
    kb::GameObject& row = ui::rect(rt, m, "ExtraButtons", Place::at(ui::kBottomRight, {-20, 20}, {700, 60}));
    // Runs leftwards from the row's right edge. With STORE and PRIVACY shown, STORE sits at 0 and
    // PRIVACY at -160, a button of 150 plus a gap of 10. Hidden buttons do not advance x, so they
    // leave no hole.
    float x = 0;
    for (const Extra& e : extras) {
        kb::Button& b = ui::button(rt, row.transform(), e.name, Place::at(ui::kRight, {x, 0}, {150, 56}), e.caption, ui::kMenuGrey);
        ui::onClick(b, *e.target, e.operation);
        // Hidden buttons are still created and bound, then made inactive, so they can be found by
        // name in the scene.
        b.gameObject().setActive(e.shown);
        if (e.shown) x -= 160;
    }
    ui::navigable(menu);
    menu.setActive(false);
    // buildMainMenuScene reads this field back for the camera switch, the company profile and the
    // gift timer, so this builder must run before them.
    handler.MainMenu = menu;
}

/// The regions and their routes over the garage, with the sky's choosers
/// (StateSelection.cpp); its back button returns to the garage.
void buildStates(kb::Runtime& rt, kb::Transform& c, MainMenuSceneHandler& handler, kb::GameObject& sky,
                 const MainMenuOptions& options) {
    kb::GameObject& panel = buildStateSelection(rt, c, sky, options.levels);
    // The button is looked up by name, and without it the panel is simply left unbound. If the
    // object is there it must carry a Button, as the result is dereferenced at once.
    if (kb::Transform* back = panel.transform().find("CloseStates"))
        ui::onClick(*back->gameObject().getComponent<kb::Button>(), handler, "BackToVehicleSelection");
    ui::navigable(panel, 1);
    // The handler's level selection is this region and route panel, not the separate scene with
    // the level buttons.
    handler.LevelSelection = panel;
}

// Fills the settings dialog in two columns, steering, sound and graphics on the left from x 40 and
// the key list on the right from x 600. Choices go to the handler or to small components that each
// look after one setting.
void buildSettingsDialog(kb::Runtime& rt, kb::Transform& c, MainMenuSceneHandler& handler, kerbside::SoundController& sounds) {
    // modal returns the inner box and hands back the surrounding shade through the pointer.
    // Widgets go into the box, while hiding, showing and navigation work on the shade, so that box
    // and dimming appear and vanish together.
    kb::GameObject* shade = nullptr;
    kb::GameObject& box = ui::modal(rt, c, mainmenu::SettingsDialog, {1060, 640}, &shade);
    kb::Transform& b = box.transform();
    ui::label(rt, b, "Title", Place::at(ui::kTop, {0, -20}, {900, 56}), "SETTINGS", 44, ui::kMenuGold).bold = true;
    auto heading = [&](const std::string& name, float x, float y, const std::string& text) {
        kb::Text& t = ui::label(rt, b, name, Place::at(ui::kTopLeft, {x, y}, {480, 36}), text, 26, kb::Color(1, 1, 1, 0.75f));
        t.alignment = kb::TextAnchor::MiddleLeft;
    };
    // Adds a click sound to the sliders, lists and check box. It plays through the effects group,
    // so it belongs to the effects volume and not to the music.
    auto withClick = [&](kb::GameObject& widget) {
        auto& click = widget.addComponent<kerbside::ButtonClickSound>();
        click.Clip = kb::sounds::click();
        click.Mixer = std::string(kerbside::options::EffectsGroup);
    };

    // Left column: steering and sound.
    heading("SteeringHeading", 40, -90, "Steering");
    // Captions and operations are matched by position: BUTTONS calls UI_Controls, WHEEL calls
    // SteeringControls and TILT calls AccelerometerControls. Reorder both arrays together.
    const char* modes[] = {"BUTTONS", "WHEEL", "TILT"};
    const char* ops[] = {"UI_Controls", "SteeringControls", "AccelerometerControls"};
    for (int i = 0; i < 3; ++i) {
        // The lefts come out at 40, 200 and 360, a width of 150 and a gap of 10.
        kb::Button& mode = ui::markedButton(rt, b, std::string("Mode") + modes[i], Place::at(ui::kTopLeft, {40.f + i * 160.f, -130}, {150, 64}),
                                            modes[i], ui::kMenuBlue);
        ui::onClick(mode, handler, ops[i]);
        // Pushed in the order of the arrays above, so an index into controls is also an index into
        // the modes.
        handler.controls.push_back(mode.gameObject());
    }
    heading("SoundHeading", 40, -220, "Sound");
    kb::GameObject& soundButton = ui::panel(rt, b, "SoundSwitch", Place::at(ui::kTopLeft, {40, -260}, {80, 80}), ui::kMenuGrey);
    kb::GameObject& icon = ui::picture(rt, soundButton.transform(), "Icon", Place::stretch(), art::speakerOn());
    // The switch is a plain panel turned into a button, with the panel as its reacting graphic.
    // The speaker is a separate child, so the handler can swap its picture between the two stored
    // ones without touching the background.
    auto& soundSwitch = soundButton.addComponent<kb::Button>();
    soundSwitch.targetGraphic = soundButton.getComponent<kb::Image>();
    ui::onClick(soundSwitch, handler, "SoundSettings");
    handler.Sound = icon.getComponent<kb::Image>();
    handler.SoundOn = art::speakerOn();
    handler.SoundOff = art::speakerOff();

    // Builds one labelled slider with its read-out. The component may be of any type that has a
    // Slide field and a "SetValue" operation, which is why the parameter is auto.
    auto volume = [&](const std::string& name, float y, const std::string& caption, auto& component) {
        kb::Text& t = ui::label(rt, b, name + "Label", Place::at(ui::kTopLeft, {140, y}, {200, 40}), caption, 24);
        t.alignment = kb::TextAnchor::MiddleLeft;
        // The range is in decibels: 0 is full level and -40 the quietest setting. The slider sits
        // 8 lower than its label to line up with the text's middle.
        kb::Slider& s = ui::slider(rt, b, name, Place::at(ui::kTopLeft, {260, y - 8}, {230, 24}), -40.f, 0.f, 0.f);
        s.wholeNumbers = true;
        withClick(s.gameObject());
        component.Slide = s;
        // Two receivers listen to the slider: the component that takes the new value, bound here,
        // and the listener below that rewrites the text.
        s.onValueChanged.bind(component, "SetValue");
        kb::Text& db = ui::label(rt, b, name + "Value", Place::at(ui::kTopLeft, {496, y}, {80, 40}), "", 22);
        auto& shown = db.gameObject().addComponent<kerbside::SliderValueText>();
        shown.SliderValue = s;
        shown.Postfix = " dB";
        // The read-out follows the slider while the dialog is open.
        s.onValueChanged.addListener([label = kb::Handle<kb::Text>(db)](float v) {
            // The listener holds a handle instead of a reference, so it does nothing once the text
            // is gone. The cast drops decimals, which whole-number steps do not have: -12 reads
            // "-12 dB".
            if (auto* l = label.get()) l->text = std::to_string(static_cast<int>(v)) + " dB";
        });
    };
    // Both volume components share this object inside the dialog, apart from the sliders they are
    // given.
    kb::GameObject& mixer = rt.createObject("VolumeSliders", &b);
    volume("MusicVolume", -250, "Music", mixer.addComponent<kerbside::BackgroundMusicVolume>());
    volume("EffectsVolume", -300, "Effects", mixer.addComponent<kerbside::EffectsVolume>());

    // Graphics and window.
    heading("GraphicsHeading", 40, -360, "Graphics");
    auto& app = rt.get<kb::Application>();
    // The entries come from the application's own quality names, so the list follows whatever
    // levels it offers.
    kb::Dropdown& quality = ui::dropdown(rt, b, "QualityList", Place::at(ui::kTopLeft, {40, -400}, {220, 50}), app.qualityNames());
    withClick(quality.gameObject());
    auto& qualityChoice = quality.gameObject().addComponent<kerbside::QualitySettingsDropDown>();
    quality.onValueChanged.bind(qualityChoice, "SetValue");
    // Created without entries; the list is handed to the DisplaySettings component below, together
    // with the full-screen box.
    kb::Dropdown& size = ui::dropdown(rt, b, "WindowSizeList", Place::at(ui::kTopLeft, {280, -400}, {220, 50}), {});
    withClick(size.gameObject());
    kb::Toggle& full = ui::checkBox(rt, b, "FullScreenToggle", Place::at(ui::kTopLeft, {40, -470}, {300, 40}), "Full screen", false);
    withClick(full.gameObject());
    // On the always-active manager, so stored choices apply when the menu starts.
    auto& display = handler.gameObject().addComponent<kerbside::DisplaySettings>();
    display.FullScreenToggle = full;
    display.WindowSizeList = size;
    size.onValueChanged.bind(display, "SetWindowSize");
    full.onValueChanged.bind(display, "SetFullScreen");

    // Right column: the keys.
    heading("KeysHeading", 600, -90, "Keys");
    kb::Text& keys = ui::label(rt, b, "KeyBindings", Place::at(ui::kTopLeft, {600, -130}, {430, 360}), kKeyBindings, 21);
    keys.alignment = kb::TextAnchor::UpperLeft;

    kb::Button& close = ui::button(rt, b, "CloseButton", Place::at(ui::kBottom, {0, 24}, {240, 64}), "CLOSE", ui::kMenuGreen);
    ui::onClick(close, handler, "closeSettings");
    (void)sounds;
    ui::navigable(*shade, 2);
    // Hidden after everything is in place; the handler keeps the shade, so showing that one object
    // brings the dialog back.
    shade->setActive(false);
    handler.SettingsDialog = *shade;
}

/// The rating prompt, made only when there is a store page to rate on (with
/// no "RateUsDialogue" in the scene the prompt is skipped).
void buildRatingPrompt(kb::Runtime& rt, kb::Transform& c, MainMenuButtons& buttons) {
    const auto& brand = rt.get<kerbside::AdsSink>().brand;
    // The same two brand values decide whether the menu's RATE US button shows, so prompt and
    // button are present or absent together.
    if (brand.StorePagePrefix.empty() || brand.PackageIdentifier.empty()) return;
    kb::GameObject* shade = nullptr;
    kb::GameObject& box = ui::modal(rt, c, MainMenuButtons::kRateUsDialogueName, {600, 300}, &shade);
    kb::Transform& b = box.transform();
    ui::label(rt, b, "Question", Place::at(ui::kTop, {0, -30}, {560, 60}), "Enjoying Kerbside?", 40).bold = true;
    ui::label(rt, b, "Detail", Place::at(ui::kTop, {0, -96}, {560, 50}), "A rating helps other drivers find it.", 24,
              kb::Color(1, 1, 1, 0.75f));
    kb::Button& rate = ui::button(rt, b, "RateButton", Place::at(ui::kBottom, {-120, 36}, {200, 70}), "RATE", ui::kMenuGreen);
    // Runs the same operation as the RATE US button in the menu's bottom row, so both lead to the
    // same place.
    ui::onClick(rate, buttons, "RateUsButtonClick");
    kb::Button& later = ui::button(rt, b, "LaterButton", Place::at(ui::kBottom, {120, 36}, {200, 70}), "LATER", ui::kMenuGrey);
    ui::onClick(later, buttons, "CloseRateUs");
    ui::navigable(*shade, 3);
}

}  // namespace

void buildMainMenuScene(kb::Runtime& rt, const MainMenuOptions& options) {
    // Named so that it lasts for the whole build and ends when the function returns.
    kb::Runtime::BuildScope scope(rt);
    // Declared before the music source and the settings dialog, which refer to the mixer's groups
    // by name.
    kerbside::options::declareVolumeMixer(rt);
    // The menu's own sky, which the state selection's time-of-day and weather choosers set.
    kb::GameObject& sky = buildMenuSky(rt);
    // The listener goes on the sky's camera, and is left out when the sky has no child called
    // "Camera".
    if (kb::Transform* camera = sky.transform().find("Camera")) camera->gameObject().addComponent<kb::AudioListener>();

    // The framework's start-up step runs once per run, whichever scene the run begins in.
    rt.createObject("Framework").addComponent<kerbside::FrameworkStartup>();

    kb::GameObject& manager = rt.createObject("MainMenuManager");
    auto& sounds = manager.addComponent<kerbside::SoundController>();
    sounds.ButtonAudioClip = kb::sounds::click();
    auto& handler = manager.addComponent<MainMenuSceneHandler>();
    // The handler works with the sound controller on the same object, which is why that component
    // is added first.
    handler.sounds = sounds;
    auto& buttons = manager.addComponent<MainMenuButtons>();
    auto& back = manager.addComponent<kerbside::MainMenuBackHandler>();
    back.ExitDialogue = std::string(kMainMenuExitDialogue);
    // The menu keeps to the shipped frame-rate policy with vertical sync.
    auto& rate = manager.addComponent<kerbside::FrameRate>();
    rate.vSync = kerbside::vSyncCountType::EqualOfRefreshRate;
    rate.TargetFrameRate = 60;
    auto& music = manager.addComponent<kb::AudioSource>();
    music.clip = kb::sounds::menuMusicLoop();
    music.loop = true;
    music.outputGroup = std::string(kerbside::options::MusicGroup);
    // This is the source's own level, separate from that of the music group it plays through.
    music.setVolume(0.6f);

    kb::GameObject& canvas = ui::canvas(rt, "MainMenuCanvas");
    kb::Transform& c = canvas.transform();
    c.gameObject().addComponent<StateSelectionMenu>();
    buildStartingScreen(rt, c, handler);
    buildMenuPanel(rt, c, handler, buttons, back);
    // The garage: the showroom in the world, its panel over it.
    const Showroom showroom = buildShowroom(rt, options.buses, options.garage);
    buildGaragePanel(rt, c, handler, showroom, options.buses, options.garage);
    if (auto* menuPanel = handler.MainMenu.get())  // back on the menu, the sky's camera shows again
        menuPanel->addComponent<kerbside::DisableWhenShown>().ToDisable.push_back(showroom.camera);
    buildStates(rt, c, handler, sky, options);
    // Set by buildStates just above; the block also needs VehicleSelection from buildGaragePanel,
    // as the bars are searched for under it. A bar that is not found is skipped.
    if (auto* states = handler.LevelSelection.get()) {  // the menu's sky shows behind the state selection
        auto& hide = states->addComponent<HideWhileShown>();
        hide.targets.push_back(showroom.camera);
        for (const char* bar : {"TopBar", "CarMenu"})  // the garage's bars give way too
            if (kb::Transform* t = handler.VehicleSelection->transform().find(bar)) hide.targets.push_back(t->gameObject());
        // Ties the return of the camera and bars to the garage panel, so that closing the states
        // towards another screen does not bring them up there.
        hide.onlyBackWhile = handler.VehicleSelection;
    }
    buildSettingsDialog(rt, c, handler, sounds);
    buildRatingPrompt(rt, c, buttons);
    // The fleet value counts the buses the garage's locks say are owned.
    std::vector<kerbside::FleetBus> fleet;
    // One entry per bus, in the order of the prices. A price of 5000 gives {5000, true, prefix},
    // while a free bus gives {0, false, prefix}, so its flag marks it as having no price to pay.
    for (int price : options.busPrices) fleet.push_back({price, price > 0, options.garage.busPrefix});
    buildCompanyProfile(rt, c, handler.MainMenu->transform(), handler, sounds, fleet);
    // Once per run: the daily-reward dialog when a day is due.
    buildGiftTimerPanel(rt, handler.MainMenu->transform());
    // On its own object: with daily rewards switched off it removes its object.
    auto& rewards = rt.createObject("DailyRewards").addComponent<kerbside::DailyRewardsHandler>();
    // The search below finds objects built so far, so it has to stay after buildCompanyProfile.
    // When no CompanyInfo is found, OpenAfter is left as it was.
    rewards.DailyRewardDialogueTemplate = kDailyRewardDialogue;
    // A first start opens the profile editor: the reward comes after it, never over it.
    if (auto* info = rt.findObjectOfType<kerbside::CompanyInfo>())
        rewards.OpenAfter = {info->EditScreen, info->Profile};

    // The black-out over everything: it lets clicks through and hides itself.
    kb::GameObject& black = ui::panel(rt, c, "BlackOut", Place::stretch(), kb::Color::black());
    black.getComponent<kb::Image>()->raycastTarget = false;
    auto& group = black.addComponent<kb::CanvasGroup>();
    // Both this and the image's raycast flag are off, because the panel covers the full screen and
    // would otherwise swallow clicks meant for the buttons beneath it.
    group.blocksRaycasts = false;
    group.interactable = false;
    black.addComponent<kerbside::BlackOutController>();
    black.addComponent<BlackOutFlash>();
    // Switched off after its components are added, so the scene does not open black; whoever needs
    // the black-out activates the object.
    black.setActive(false);
    handler.BlackOut = black;
    // The vehicles controller and the menu handler share this one panel, so a change of bus and a
    // change of screen use the same black-out.
    showroom.vehicles->BlackOut = black;

    buildSaveProblemNotice(rt, 120.f);  // under the title; the menu writes progress too
}

}  // namespace content
