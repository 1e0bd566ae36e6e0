/*
 * Each static entry point looks up the handler that onStart stored in Instance and works through
 * it, so callers need no pointer but must wait until the scene's handler has started. A completed
 * level goes straight to the complete screen or first through the gift card, whose end returns by
 * GiftDidGivenNonStatic. An active fail screen blocks both steps. Progress lives in the preference
 * store, which is how the next level's choice survives the scene load. Restart, next and home put
 * the time scale back to 1 before they load.
 */
#include "level/GameplayScreensHandler.h"

#include <algorithm>
#include <string>

#include "ads/AdsSink.h"
#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

kb::Handle<GameplayScreensHandler> GameplayScreensHandler::Instance;

namespace {
void hide(kb::Handle<kb::GameObject>& screen) {
    if (auto* s = screen.get()) s->setActive(false);
}
bool isShown(const kb::Handle<kb::GameObject>& screen) {
    auto* s = screen.get();
    return s && s->activeSelf();
}
}  // namespace

const kb::OperationTable& GameplayScreensHandler::operations() const {
    // The plain names LevelDidCompleted and LevelDidFailed are bound to the member forwarders too,
    // so content may use either spelling and reach the same static code.
    static const auto table = kb::OperationTable::of<GameplayScreensHandler>({
        {"LevelDidCompleted", &GameplayScreensHandler::LevelDidCompletedNonStatic},
        {"LevelDidCompletedNonStatic", &GameplayScreensHandler::LevelDidCompletedNonStatic},
        {"GiftDidGivenNonStatic", &GameplayScreensHandler::GiftDidGivenNonStatic},
        {"LevelDidFailed", &GameplayScreensHandler::LevelDidFailedNonStatic},
        {"LevelDidFailedNonStatic", &GameplayScreensHandler::LevelDidFailedNonStatic},
        {"PauseButtonPressed", &GameplayScreensHandler::PauseButtonPressed},
        {"ResumeButtonPressed", &GameplayScreensHandler::ResumeButtonPressed},
        {"RestartButtonPressed", &GameplayScreensHandler::RestartButtonPressed},
        {"HomeButtonPressed", &GameplayScreensHandler::HomeButtonPressed},
        {"NextLevelButtonPressed", &GameplayScreensHandler::NextLevelButtonPressed},
    });
    return table;
}

void GameplayScreensHandler::onStart() {
    Instance = this;
    // A screen set by the content wins; the name lookup only fills an empty handle. It must come
    // before the hiding, because hide skips a handle that has no object.
    if (!PauseScreen) PauseScreen = runtime().find("PauseScreen");
    if (!GCScreen) GCScreen = runtime().find("GameCompleteScreen");
    if (!GFScreen) GFScreen = runtime().find("GameFailScreen");
    hide(GCScreen);
    hide(PauseScreen);
    hide(GFScreen);
}

// Logs the caller's name and returns nullptr when no handler is alive, which turns each static
// entry point into a logged no-op.
GameplayScreensHandler* GameplayScreensHandler::current(const char* caller) {
    auto* handler = Instance.get();
    if (!handler) kb::logError(std::string("GameplayScreensHandler.") + caller + ": no handler in this scene");
    return handler;
}

// The failure has no flag of its own: it is read from the fail screen's active state, so hiding
// that screen would let a completion through again.
bool GameplayScreensHandler::levelFailed() const { return isShown(GFScreen); }

void GameplayScreensHandler::LevelDidCompleted() {
    auto* handler = current("LevelDidCompleted");
    if (!handler) return;
    if (handler->levelFailed()) {
        kb::logInfo("GameplayScreensHandler: the level has failed; a late completion is ignored");
        return;
    }
    // Slowed here, ahead of the gift card branch, because showCompleteScreen does not touch the
    // time scale itself.
    handler->runtime().time().setTimeScale(kOverlayTimeScale);
    if (handler->GiveCardOnLevelComplete) {
        if (auto* card = handler->RandomCardScreen.get()) {
            card->setActive(true);
            return;  // the complete screen follows when the gift has been given
        }
        // Without a gift screen the level would never finish: go straight on.
        kb::logError("GameplayScreensHandler: gift card enabled but no gift screen set");
    }
    ShowLevelCompleteScreen();
}

void GameplayScreensHandler::ShowLevelCompleteScreen() {
    if (auto* handler = current("ShowLevelCompleteScreen")) handler->showCompleteScreen();
}

void GameplayScreensHandler::showCompleteScreen() {
    if (isShown(GCScreen)) return;  // the unlock happens at most once per completion
    if (levelFailed()) {
        // A gift card finished behind the fail screen: the failure stands.
        kb::logInfo("GameplayScreensHandler: the level has failed; no complete screen, nothing unlocked");
        return;
    }
    auto& store = runtime().store();
    // An absent count means one unlocked level, as everywhere else it is read.
    const int unlocked = std::max(1, store.getInt(keys::UnlockedLevelsCount));
    // The selected level is an index from 0 while the other two are counts, hence the + 1. With 10
    // levels and 3 unlocked, finishing index 2 gives 3 == 3 and 3 < 10, so 4 is stored; replaying
    // index 1 gives 2 and changes nothing; finishing index 9 fails 10 < 10 and only sets
    // LastLevelCompleted.
    const int selected = store.getInt(keys::SelectedLevel);
    const int total = store.getInt(keys::TotalLevels);
    // Only completing the newest unlocked level unlocks one more, never past the last.
    if (selected + 1 == unlocked && selected + 1 < total) store.setInt(keys::UnlockedLevelsCount, unlocked + 1);
    // The unlocked count stops at the last level, so finishing it is recorded apart.
    if (total > 0 && selected + 1 == total) store.setInt(keys::LastLevelCompleted, 1);
    // Looked up after the progress is stored, so a missing screen does not cost the player the
    // unlock.
    auto* screen = GCScreen.get();
    if (!screen) {
        kb::logError("GameplayScreensHandler: no level-complete screen to show");
        return;
    }
    screen->setActive(true);
    runtime().get<AdsSink>().showAd("LevelComplete");
}

void GameplayScreensHandler::LevelDidFailed() {
    if (auto* handler = current("LevelDidFailed")) handler->showFailScreen();
}

void GameplayScreensHandler::showFailScreen() {
    if (isShown(GFScreen)) return;
    auto* screen = GFScreen.get();
    if (!screen) {
        kb::logError("GameplayScreensHandler: no level-failed screen to show");
        return;
    }
    // A repeated failure returns above, so the ad is requested once per showing. The time is
    // slowed only when there is a screen to show.
    screen->setActive(true);
    runtime().time().setTimeScale(kOverlayTimeScale);
    runtime().get<AdsSink>().showAd("LevelFailed");
}

void GameplayScreensHandler::LevelDidCompletedNonStatic() { LevelDidCompleted(); }

void GameplayScreensHandler::GiftDidGivenNonStatic() {
    kb::logInfo("Gift Did Given Non Static");
    // The card goes away even when the level has failed meanwhile; showCompleteScreen then refuses
    // to go on.
    hide(RandomCardScreen);
    ShowLevelCompleteScreen();
}

void GameplayScreensHandler::LevelDidFailedNonStatic() { LevelDidFailed(); }

void GameplayScreensHandler::PauseButtonPressed() {
    runtime().time().setTimeScale(kOverlayTimeScale);
    if (isShown(PauseScreen)) return;
    auto* screen = PauseScreen.get();
    if (!screen) {
        kb::logError("GameplayScreensHandler: no pause screen to show");
        return;
    }
    screen->setActive(true);
    runtime().get<AdsSink>().showAd("GamePaused");
}

void GameplayScreensHandler::ResumeButtonPressed() {
    runtime().time().setTimeScale(1.0);
    if (isShown(PauseScreen)) hide(PauseScreen);
}

void GameplayScreensHandler::RestartButtonPressed() {
    // The scale belongs to the runtime, not to an object of this scene, so the overlay's 0.01 has
    // to be undone before leaving.
    runtime().time().setTimeScale(1.0);
    QENTApplication::LoadLevel(runtime(), std::string(scenes::Gameplay));
}

void GameplayScreensHandler::NextLevelButtonPressed() {
    auto& store = runtime().store();
    const int selected = store.getInt(keys::SelectedLevel);
    const int total = store.getInt(keys::TotalLevels);
    // With 10 levels, index 8 moves on to 9, while index 9 stays and the last level is loaded
    // again. The new index must be stored before the reload.
    if (selected < total - 1) store.setInt(keys::SelectedLevel, selected + 1);
    RestartButtonPressed();
}

void GameplayScreensHandler::HomeButtonPressed() {
    runtime().time().setTimeScale(1.0);
    QENTApplication::LoadLevel(runtime(), std::string(scenes::MainMenu));
    runtime().get<AdsSink>().showAd("BackToMainMenu");
}

}  // namespace kerbside
