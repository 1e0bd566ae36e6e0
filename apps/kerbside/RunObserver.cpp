/*
 * Turns game state polled after a frame into one-time stage lines and a digest. While no
 * controller is held, afterFrame looks for one and starts a level by resetting the flags; it then
 * tests the screens against those flags, and hashes the state last. The flags make single events
 * of conditions that stay true for many frames, so a call skipped between frames can delay or lose
 * a line.
 */
#include "apps/kerbside/RunObserver.h"

#include <bit>

#include "app/PreferenceKeys.h"
#include "autoplay/RunDigest.h"
#include "level/GameplayScreensHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside::replay {
namespace {

bool shown(const kb::Handle<kb::GameObject>& o) { return o && o->activeInHierarchy(); }

}  // namespace

void RunObserver::stage(kb::Runtime& runtime, const std::string& text) {
    autoplay::StageLine line{runtime.time().time() - levelStart_, text};
    stages_.push_back(line);
    if (onStage) onStage(line);
}

uint64_t RunObserver::afterFrame(kb::Runtime& runtime) {
    // A new gameplay scene: a new controller (the old one went with its scene).
    if (!controller_) {
        if (auto* found = GameplayController::inScene(runtime)) {
            controller_ = found;
            level_ = runtime.store().getInt(keys::SelectedLevel);
            levelStart_ = runtime.time().time();
            dialogSeen_ = confirmed_ = doorShown_ = ended_ = false;
            stops_ = 0;
            stage(runtime, "level " + std::to_string(level_) + " opened");
            if (onLevelOpened) onLevelOpened(level_);
        }
    }
    GameplayController* gc = controller_.get();
    if (gc && !ended_) {
        if (!dialogSeen_ && shown(gc->missionSelection)) {
            dialogSeen_ = true;
            stage(runtime, "mission dialog open");
        }
        // The dialog must have been seen on an earlier frame, be hidden now, and time must run at
        // exactly normal speed, so a dialog closed while the game is still slowed does not count
        // yet.
        if (dialogSeen_ && !confirmed_ && !shown(gc->missionSelection) && runtime.time().timeScale() == 1.0) {
            confirmed_ = true;
            stage(runtime, "mission confirmed");
        }
        const bool door = shown(gc->DoorOpenButton);
        if (door && !doorShown_) {
            // Counts appearances of the door button, not frames: the first is the pickup, and
            // every later one is reported as the drop-off.
            ++stops_;
            stage(runtime, stops_ == 1 ? "parked at the pickup stop" : "parked at the drop-off stop");
        }
        doorShown_ = door;
        auto* screens = GameplayScreensHandler::Instance.get();
        if (screens && shown(screens->GCScreen)) {
            // Holds until another controller is found, so a result screen that stays up is
            // reported once.
            ended_ = true;
            outcome_ = "level " + std::to_string(level_) + " complete";
            stage(runtime, "level complete, coins " + std::to_string(runtime.store().getInt(keys::TotalCoins)));
        } else if (screens && shown(screens->GFScreen)) {
            ended_ = true;
            outcome_ = "level " + std::to_string(level_) + " failed";
            stage(runtime, "level failed");
        }
    }

    autoplay::Digest d;
    d.add(uint64_t(runtime.time().frameCount()));
    d.add(runtime.time().time());
    d.add(runtime.random().stateDigest());
    d.add(runtime.sceneName());
    // Without a bus the digest covers only the clock, random state and scene name.
    if (gc && gc->currentVehicle) {
        const kb::Transform& bus = gc->currentVehicle->transform();
        const kb::Vec3 p = bus.position();
        const kb::Quat q = bus.rotation();
        for (float c : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) d.add(c);
    }
    return d.value();
}

}  // namespace kerbside::replay
