#pragma once
// The one controller of a level in the gameplay scene: turns the stored level
// and bus choice into a running level, hooks the cameras and the map to the
// bus, shows the mission dialog, starts the countdown, routes the door button
// to the level's stage, switches controls for the station sequences and ends
// the level (reward and complete screen, or the fail screen).

#include <string>
#include <vector>

#include "level/LevelInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace kb {
class Image;
class Text;
class Minimap;
class DashboardInputs;
}  // namespace kb

namespace kerbside {

class SoundController;
class Timer;
class GameplayScreensHandler;
class CoinsController;
class InfoDisplay;
class RandomCharactersController;

class GameplayController : public kb::Component {
    KB_COMPONENT(GameplayController)
public:
    /// The scene's controller: the one findObjectOfType<GameplayController>()
    /// finds (the first on an active object), read from the runtime's kept list
    /// of its kind. Every part of a level asks once; a walk with dynamic_cast
    /// over the city's thousands of components each time added up.
    static GameplayController* inScene(kb::Runtime& runtime);

    // Scene fields, in the order the scene content sets them ------------------
    kb::Handle<kb::Image> FuelImage;                 ///< fuel gauge (read by the fuel code)
    kb::Handle<kb::Text> FuelShortTxt;               ///< low-fuel message
    kb::Handle<SoundController> sounds;              ///< click sound of the forwarding buttons
    kb::Handle<kb::GameObject> currentVehicle;       ///< the bus spawned for this level
    int selectedVehicle = 0;                         ///< bus index from the store
    int SelectedRoute = 0;                           ///< unused
    std::vector<std::string> Vehicles;               ///< bus template per bus index
    std::vector<std::string> Tyres;                  ///< wheel templates
    std::vector<kb::SpritePtr> Company_Logo;         ///< company logo pictures
    std::vector<kb::Handle<kb::GameObject>> LevelCompleteStars;  ///< complete-screen stars
    std::vector<LevelInfo> Levels;                   ///< one record per level number
    kb::Handle<kb::GameObject> EngineStartButton;
    kb::Handle<kb::GameObject> Parking;              ///< parking indicator (station code)
    kb::Handle<kb::GameObject> GameplayCanvas;       ///< driving controls and read-outs
    kb::Handle<kb::GameObject> DoorOpenButton;
    kb::Handle<kb::GameObject> MainCam;              ///< driving camera rig
    kb::Handle<kb::GameObject> ObjectiveController;  ///< objective dialog
    kb::Handle<kb::GameObject> missionSelection;     ///< mission dialog
    kb::Handle<kb::GameObject> BlackOut;             ///< start-of-driving fade
    kb::Handle<Timer> timer;                         ///< level countdown
    kb::Handle<kb::Text> CashReward;                 ///< reward on the complete screen
    kb::Handle<kb::Minimap> MiniMap;
    kb::Handle<kb::GameObject> Dashboard;            ///< outside-view dashboard
    kb::Handle<kb::GameObject> InnerDashboard;       ///< cockpit-view dashboard
    kb::Handle<kb::DashboardInputs> inputs;          ///< read by the station code
    kb::Handle<kb::GameObject> HandIcon;
    kb::Handle<kb::GameObject> LoadingScreen;
    int count = 0;                                   ///< wipers: 0 stopped, 1 running
    int SelectedLevel = 0;                           ///< level index from the store
    int SelectedDestination = 0;                     ///< unused
    kb::Handle<RandomCharactersController> characters;  ///< selected level's passengers
    kb::Handle<GameplayScreensHandler> gpScreensHandler;
    kb::Handle<CoinsController> coins;
    kb::Handle<InfoDisplay> info;
    kb::Vec3 VehicleOriginalPos{0, 0, 0};            ///< bus pose saved by pump and service
    kb::Quat VehicleOriginalRot{1, 0, 0, 0};

    // Operations ---------------------------------------------------------------
    void DisplayObjective();
    void Disable_SmoothFollow();
    void DestinationSelected_OkClick();
    void Ok_Objective();
    void DoorOpen();
    void DoorClose();
    void EnableOrDisableParkingComponents();
    void EnableOrDisableControls(bool value);
    void EnableOrDisablePetrolControls(bool value);
    void Passengers_Boarded();
    void GoBackToOriginalTransform();
    void ChangeCamera();
    void wiperOnOff();
    void LevelComplete();
    void TimesUp();
    void LevelFailed();
    /// Records why the level failed, for the fail screen (the first cause
    /// stands), then fails it.
    void LevelFailedBecause(const std::string& reason);
    /// Why the level failed ("Time's up", "You left the road", ...); empty while it runs.
    std::string failReason;
    void PauseButtonPressed();
    void ResumeButtonPressed();
    void RestartButtonPressed();
    void HomeButtonPressed();
    void NextButtonPressed();
    void MapButtonPressed();
    void ResetButtonPressed();

    /// The selected level's record, or nullptr when the index has no entry.
    LevelInfo* selectedLevelInfo();

    const kb::OperationTable& operations() const override;

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void playClick();
    bool rewardPaid_ = false;  // the reward is paid once per loaded level
};

}  // namespace kerbside
