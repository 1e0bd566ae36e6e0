#pragma once
// The gameplay scene's interface: driving read-outs and buttons, the mission
// and objective dialogs, the black-out and loading covers, the parking panel,
// the dashboards and the pause, complete and fail screens. The builder makes
// the widgets; the gameplay scene binds them to the level's controllers.

#include <vector>

#include "content/hud/FuelHud.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Button;
class Runtime;
class Text;
}  // namespace kb

namespace content {

struct GameplayHud {
    kb::Handle<kb::GameObject> canvas;  ///< the root canvas

    // Driving controls and read-outs (all under GameplayCanvas).
    kb::Handle<kb::GameObject> GameplayCanvas;
    kb::Handle<kb::Text> timerText;
    kb::Handle<kb::GameObject> hurryText;
    kb::Handle<kb::Text> coinsText;
    kb::Handle<kb::GameObject> coinsIncrement;
    kb::Handle<kb::Button> pauseButton;
    kb::Handle<kb::Button> doorPauseButton;  ///< the door view's pause, shown with the door button
    kb::Handle<kb::Button> cameraButton;
    kb::Handle<kb::Button> wiperButton;
    kb::Handle<kb::Button> mapButton;
    kb::Handle<kb::Button> resetButton;
    kb::Handle<kb::GameObject> EngineStartButton;  ///< carries an attention animator
    kb::Handle<kb::GameObject> parkingPanel;       ///< parent of Parking
    kb::Handle<kb::GameObject> Parking;            ///< the parking fill image
    kb::Handle<kb::GameObject> HandIcon;
    kb::Handle<kb::GameObject> resetNotice;  ///< carries the ResetNotice
    kb::Handle<kb::GameObject> Dashboard;       ///< outside view
    kb::Handle<kb::GameObject> speedNeedle;     ///< turned by the dashboard inputs
    kb::Handle<kb::GameObject> engineNeedle;
    kb::Handle<kb::GameObject> InnerDashboard;  ///< cockpit view
    kb::Handle<kb::GameObject> minimapView;     ///< the map's on-screen frame

    // Station buttons (outside GameplayCanvas: shown while the controls are off).
    kb::Handle<kb::GameObject> DoorOpenButton;
    kb::Handle<kb::GameObject> doorCloseButton;
    FuelHud fuel;  ///< gauge, warning, refuel offer and puncture dialogs

    // Dialogs and covers.
    kb::Handle<kb::GameObject> missionSelection;
    kb::Handle<kb::Text> missionTitle;
    kb::Handle<kb::Text> missionDestination;
    kb::Handle<kb::Button> missionConfirm;
    kb::Handle<kb::GameObject> ObjectiveController;
    kb::Handle<kb::Text> objectiveText;
    kb::Handle<kb::Button> objectiveOk;
    kb::Handle<kb::GameObject> BlackOut;
    kb::Handle<kb::GameObject> LoadingScreen;

    // Result screens.
    kb::Handle<kb::GameObject> PauseScreen;
    kb::Handle<kb::Button> resumeButton;
    kb::Handle<kb::Button> pauseRestartButton;
    kb::Handle<kb::Button> pauseHomeButton;
    kb::Handle<kb::GameObject> GCScreen;
    std::vector<kb::Handle<kb::GameObject>> stars;
    kb::Handle<kb::Text> cashReward;
    kb::Handle<kb::Button> nextButton;
    kb::Handle<kb::Button> completeRestartButton;
    kb::Handle<kb::Button> completeHomeButton;
    kb::Handle<kb::GameObject> GFScreen;
    kb::Handle<kb::Button> failRestartButton;
    kb::Handle<kb::Button> failHomeButton;
};

/// Builds the interface of the gameplay scene into the open scene.
GameplayHud buildGameplayHud(kb::Runtime& rt);

}  // namespace content
