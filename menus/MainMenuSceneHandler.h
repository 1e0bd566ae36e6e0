#pragma once
// The main menu's panels (starting screen, menu, garage, state selection,
// company profile, settings), its steering-mode and sound switches, and the
// state selection that starts a level. Every panel change shows the black-out.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Texture.h"

namespace kb {
class Image;
}

namespace kerbside {

class SoundController;

class MainMenuSceneHandler : public kb::Component {
    KB_COMPONENT(MainMenuSceneHandler)
public:
    /// One button per steering mode, in mode order; the first child of each is its marker.
    std::vector<kb::Handle<kb::GameObject>> controls;
    kb::Handle<SoundController> sounds;
    kb::Handle<kb::GameObject> CompanyProfile;
    kb::Handle<kb::GameObject> StartingScreen;
    kb::Handle<kb::GameObject> MainMenu;
    kb::Handle<kb::GameObject> VehicleSelection;
    kb::Handle<kb::GameObject> LevelSelection;  ///< the state selection panel
    kb::Handle<kb::GameObject> SettingsDialog;
    kb::Handle<kb::Image> Sound;
    kb::SpritePtr SoundOn;
    kb::SpritePtr SoundOff;
    kb::Handle<kb::GameObject> BlackOut;
    kb::Handle<kb::GameObject> TransitionImage_MM;  ///< not used by the code

    void StartGamePlay();
    void BackToStartingScreen();
    void PlayBtnPressed();
    void GarageButtonPressed();
    void BackToMainMenu();
    void LevelSelectionPressed();
    void BackToVehicleSelection();
    void SettingsBtnPressed();
    void closeSettings();
    void CompanyProfileButtonPressed();
    void UI_Controls();
    void SteeringControls();
    void AccelerometerControls();
    void GameControls();
    void SoundSettings();
    /// Stores the state and opens the gameplay scene.
    void SelectLevel(int state);
    void WatchVideoAd();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;

private:
    void click();
    void selectMode(int mode);
};

}  // namespace kerbside
