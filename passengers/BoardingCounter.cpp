/*
 * Recounts the level's passengers each frame from the scene itself instead of listening for
 * events. The counts decide whether the panel shows, and the label is rewritten when they change.
 * A missing controller, level, character set or bus leaves the counts at zero and so hides the
 * panel.
 */
#include "passengers/BoardingCounter.h"

#include <string>

#include "level/GameplayController.h"
#include "passengers/MoveCharacter.h"
#include "passengers/RandomCharactersController.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/NavAgent.h"

namespace kerbside {

void BoardingCounter::onStart() {
    gameplay_ = GameplayController::inScene(runtime());
    if (Panel) Panel->setActive(false);
    shown_ = false;
}

void BoardingCounter::onUpdate() {
    GameplayController* gc = gameplay_.get();
    LevelInfo* level = gc ? gc->selectedLevelInfo() : nullptr;
    auto* set = level && level->Characters ? level->Characters->getComponent<RandomCharactersController>() : nullptr;
    const kb::GameObject* bus = gc ? gc->currentVehicle.get() : nullptr;
    int passengers = 0, boarded = 0;
    bool walking = false;
    if (set && bus && level->isPassengerPicked) {
        for (const auto& slot : set->Passengers) {
            if (!slot) continue;
            ++passengers;
            // MoveCharacter makes the bus the parent on arrival, so the parent tells who is
            // aboard; an enabled agent on someone not yet aboard means walking.
            if (slot->transform().parent() == &bus->transform()) ++boarded;
            else if (auto* walker = slot->getComponent<MoveCharacter>(); walker && walker->Agent && walker->Agent->enabled())
                walking = true;
        }
    }
    // Shown while the pickup runs: someone walks to the door or is already aboard.
    const bool show = passengers > 0 && (walking || boarded > 0);
    if (show != shown_) {
        shown_ = show;
        if (Panel) Panel->setActive(show);
    }
    // The counters start at -1, which no real count equals, so the first visible frame writes the
    // label.
    if (!show || (boarded == boarded_ && passengers == passengers_)) return;
    boarded_ = boarded;
    passengers_ = passengers;
    if (Label) Label->text = std::to_string(boarded) + "/" + std::to_string(passengers) + " boarded";
}

}  // namespace kerbside
