/*
 * Runs the main menu as a set of panels in one scene, switching them on and off; picking a state
 * is the step that loads another scene. The usual path is starting screen, menu, vehicle
 * selection, state selection, and a back step hides the panel it leaves and shows the earlier one.
 * Steering and sound changes go through the shared options functions, and a steering change is
 * followed by a marker refresh. Unset panels and an unset click sound are skipped.
 */
#include "menus/MainMenuSceneHandler.h"

#include <string>

#include "ads/AdsSink.h"
#include "app/PlayerOptions.h"
#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "app/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"

namespace kerbside {

namespace {
void showMenuPanel(const kb::Handle<kb::GameObject>& panel, bool visible) {
    if (auto* go = panel.get()) go->setActive(visible);
}
}  // namespace

const kb::OperationTable& MainMenuSceneHandler::operations() const {
    using H = MainMenuSceneHandler;
    static const auto table = kb::OperationTable::of<H>({
        {"StartGamePlay", &H::StartGamePlay},
        {"BackToStartingScreen", &H::BackToStartingScreen},
        {"PlayBtnPressed", &H::PlayBtnPressed},
        {"GarageButtonPressed", &H::GarageButtonPressed},
        {"BackToMainMenu", &H::BackToMainMenu},
        {"LevelSelectionPressed", &H::LevelSelectionPressed},
        {"BackToVehicleSelection", &H::BackToVehicleSelection},
        {"SettingsBtnPressed", &H::SettingsBtnPressed},
        {"closeSettings", &H::closeSettings},
        {"CompanyProfileButtonPressed", &H::CompanyProfileButtonPressed},
        {"UI_Controls", &H::UI_Controls},
        {"SteeringControls", &H::SteeringControls},
        {"AccelerometerControls", &H::AccelerometerControls},
        {"GameControls", &H::GameControls},
        {"SoundSettings", &H::SoundSettings},
        {"SelectLevel", &H::SelectLevel},
        {"WatchVideoAd", &H::WatchVideoAd},
    });
    return table;
}

void MainMenuSceneHandler::onStart() {
    options::applySoundSwitch(runtime(), Sound.get(), SoundOn, SoundOff);
    // Called directly, not through selectMode, so the markers are refreshed without a click sound
    // or a new mode choice.
    GameControls();
}

// Needs both the sound controller and its button source; with either missing the press is silent
// and the calling method carries on.
void MainMenuSceneHandler::click() {
    if (auto* s = sounds.get())
        if (auto* source = s->ButtonAudioSource.get()) source->play();
}

// Opens the menu panel and starts no level; SelectLevel does that.
void MainMenuSceneHandler::StartGamePlay() {
    showMenuPanel(StartingScreen, false);
    showMenuPanel(MainMenu, true);
    showMenuPanel(BlackOut, true);
    click();
    auto& store = runtime().store();
    // Written only when the key is absent, so a value already stored survives later presses.
    if (!store.hasKey(keys::FirstTime)) store.setInt(keys::FirstTime, 1);
}

void MainMenuSceneHandler::BackToStartingScreen() {
    click();
    showMenuPanel(MainMenu, false);
    showMenuPanel(StartingScreen, true);
    showMenuPanel(BlackOut, true);
}

void MainMenuSceneHandler::PlayBtnPressed() {
    click();
    showMenuPanel(MainMenu, false);
    showMenuPanel(VehicleSelection, true);
    showMenuPanel(BlackOut, true);
    runtime().get<AdsSink>().showAd("StartButton");
}

// Shows the same panels as PlayBtnPressed, without the click sound and the ad request.
void MainMenuSceneHandler::GarageButtonPressed() {
    showMenuPanel(MainMenu, false);
    showMenuPanel(VehicleSelection, true);
    showMenuPanel(BlackOut, true);
}

void MainMenuSceneHandler::BackToMainMenu() {
    click();
    // Both are hidden because the state selection can be open together with the vehicle panel:
    // LevelSelectionPressed shows the one without hiding the other.
    showMenuPanel(LevelSelection, false);
    showMenuPanel(VehicleSelection, false);
    showMenuPanel(MainMenu, true);
    showMenuPanel(BlackOut, true);
}

void MainMenuSceneHandler::LevelSelectionPressed() {
    click();
    showMenuPanel(LevelSelection, true);
}

void MainMenuSceneHandler::BackToVehicleSelection() {
    click();
    showMenuPanel(LevelSelection, false);
    showMenuPanel(BlackOut, true);
    showMenuPanel(VehicleSelection, true);
}

void MainMenuSceneHandler::SettingsBtnPressed() {
    click();
    showMenuPanel(BlackOut, true);
    showMenuPanel(SettingsDialog, true);
}

void MainMenuSceneHandler::closeSettings() {
    click();
    showMenuPanel(SettingsDialog, false);
}

void MainMenuSceneHandler::CompanyProfileButtonPressed() { showMenuPanel(CompanyProfile, true); }

void MainMenuSceneHandler::selectMode(int mode) {
    click();
    // The mode is chosen before the markers are refreshed, so that the refresh follows the new
    // choice.
    options::selectSteeringMode(runtime(), mode);
    GameControls();
}

void MainMenuSceneHandler::UI_Controls() { selectMode(options::ButtonsMode); }
void MainMenuSceneHandler::SteeringControls() { selectMode(options::WheelMode); }
void MainMenuSceneHandler::AccelerometerControls() { selectMode(options::TiltMode); }
void MainMenuSceneHandler::GameControls() { options::refreshModeMarkers(runtime(), controls); }

void MainMenuSceneHandler::SoundSettings() {
    click();
    options::toggleSoundSwitch(runtime(), Sound.get(), SoundOn, SoundOff);
}

void MainMenuSceneHandler::SelectLevel(int state) {
    // Stored before the load, so the new state is in place by the time the gameplay scene opens.
    runtime().store().setInt(keys::SelectedState, state);
    QENTApplication::LoadLevel(runtime(), std::string(scenes::GamePlay));
}

void MainMenuSceneHandler::WatchVideoAd() {
    // This game shows no adverts: the request is recorded and pays nothing.
    runtime().get<AdsSink>().showAd("RewardedVideoCoins");
}

}  // namespace kerbside
