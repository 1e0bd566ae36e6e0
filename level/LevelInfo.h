#pragma once
// One level of the gameplay scene, as the scene content describes it. The
// gameplay controller holds one per level, indexed by level number; the
// passenger, station and navigation code read it.

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class MinimapItem;
}

namespace kerbside {

class PassengersPickHandler;
class PassengersDropHandler;

/// Per-level record (plain data, filled by the level builders).
struct LevelInfo {
    /// Start pose of the bus: the world position and rotation of this object.
    kb::Handle<kb::GameObject> PlayerPosition;
    /// Root of the level's own content; only the selected level's root is active.
    kb::Handle<kb::GameObject> LevelItem;
    /// True while the level is in its pickup stage (content sets it true;
    /// boarding clears it when every passenger is aboard).
    bool isPassengerPicked = true;
    /// Set when the pickup stage ends and the drop-off stage begins.
    bool isPassengerDropped = false;
    /// The level's boarding handler.
    kb::Handle<PassengersPickHandler> passengersPickController;
    /// Carries the level's RandomCharactersController (the passenger set).
    kb::Handle<kb::GameObject> Characters;
    /// The level's drop-off handler.
    kb::Handle<PassengersDropHandler> passengersDropController;
    /// Coins paid when the level is completed.
    int CashReward = 0;
    /// Route length shown to the player.
    int distance_kilometres = 0;
    /// Countdown start value in 1/60 s units (3600 = one minute).
    float time = 0.f;
    /// Map marker of the pickup stop.
    kb::Handle<kb::MinimapItem> PickLocation_Map;
    /// Map marker of the destination; hidden at set-up, shown when boarding ends.
    kb::Handle<kb::MinimapItem> DropLocation_Map;
};

}  // namespace kerbside
