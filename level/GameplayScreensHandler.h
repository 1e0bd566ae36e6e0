#pragma once
// The overlays of the gameplay scene (pause, level complete, level failed and
// the optional gift card): sets the time scale behind them, unlocks the next
// level when the newest unlocked one is completed, and leaves the level
// through the loading scene (restart, next level, home).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class GameplayScreensHandler : public kb::Component {
    KB_COMPONENT(GameplayScreensHandler)
public:
    /// Time scale behind every overlay (slowed, not stopped).
    static constexpr double kOverlayTimeScale = 0.01;

    kb::Handle<kb::GameObject> PauseScreen;       ///< else found by the name "PauseScreen"
    kb::Handle<kb::GameObject> GCScreen;          ///< else found by the name "GameCompleteScreen"
    kb::Handle<kb::GameObject> GFScreen;          ///< else found by the name "GameFailScreen"
    kb::Handle<kb::GameObject> RandomCardScreen;  ///< gift card, shown first when enabled
    bool GiveCardOnLevelComplete = false;

    /// The handler of the open scene (set when it starts).
    static kb::Handle<GameplayScreensHandler> Instance;

    static void LevelDidCompleted();
    static void ShowLevelCompleteScreen();
    static void LevelDidFailed();

    void LevelDidCompletedNonStatic();
    void GiftDidGivenNonStatic();
    void LevelDidFailedNonStatic();
    void PauseButtonPressed();
    void ResumeButtonPressed();
    void RestartButtonPressed();
    void HomeButtonPressed();
    void NextLevelButtonPressed();

    /// The fail screen is shown: the level has ended in failure, and a late
    /// completion must neither pay, unlock nor show the complete screen.
    bool levelFailed() const;

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;

private:
    static GameplayScreensHandler* current(const char* caller);
    void showCompleteScreen();
    void showFailScreen();
};

}  // namespace kerbside
