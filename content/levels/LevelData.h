#pragma once
// One level as content/data/levels.json describes it: where the bus starts,
// the countdown and reward, how many passengers ride, the pickup and drop
// stops, the route the autoplay driver follows, and the optional stations and
// hazards placed along it.

#include <string>
#include <vector>

#include "content/levels/LevelLook.h"
#include "platform/math/Math.h"

namespace content {

/// A bus-stop bay of a level, at one of the city's stops.
struct LevelBay {
    std::string stop;        ///< name of a StopSite of the city
    float tolerance = 0.8f;  ///< metres the bus may stand off the ideal pose and still touch all four markers
};

/// A station bay along the route (fuel pump or service station).
struct LevelStation {
    enum class Kind { Pump, Service };
    Kind kind = Kind::Pump;
    std::string stop;  ///< the StopSite whose kerb-side room the station uses
};

/// A trigger zone placed in the level.
struct LevelHazard {
    /// Puncture zone; boom barrier (lifts for anything in front of it, "Open"
    /// and "Close"); gate (a boom driven by "Open" alone); a pair of bollards
    /// that sink for the player's bus and rise behind it; mood and fail zones;
    /// a landslide whose rocks fall onto the road.
    enum class Kind { Puncture, Barrier, Gate, Bollards, MoodPenalty, MoodReward, Fail, Landslide };
    Kind kind = Kind::Puncture;
    kb::Vec3 position{0, 0, 0};  ///< centre on the road surface (barriers: the boom's line across the lane)
    kb::Vec3 size{4, 2, 4};      ///< extent of the trigger volume
    std::vector<kb::Vec3> rocks; ///< landslide only: where the rocks rest above the road until released
    float heading = 0;           ///< yaw in degrees of the way traffic meets it (0 = +z)
};

/// One level record, validated against the city map.
struct LevelData {
    std::string name;                ///< shown on the mission dialog
    kb::Vec3 startPosition{0, 0, 0}; ///< bus start on the road surface
    float startHeading = 0;          ///< yaw in degrees (0 = +z)
    float time = 0;                  ///< countdown start in 1/60 s units (3600 = one minute)
    int cashReward = 0;              ///< coins paid on completion
    int distanceKm = 0;              ///< route length shown to the player
    int passengers = 1;              ///< passenger slots
    LevelBay pickup;
    LevelBay drop;
    std::vector<std::string> routeToPickup;  ///< road nodes from the start past the pickup stop
    std::vector<std::string> routeToDrop;    ///< road nodes from the pickup stop past the drop stop
    std::vector<LevelStation> stations;
    std::vector<LevelHazard> hazards;
    LevelLook look;  ///< time of day and weather ("timeOfDay", "weather"; noon and clear when absent)
    float fuel = 100;  ///< fuel in the tank at the start (100 is full)
};

/// Most passenger slots a level may have: the seats of the smallest bus.
inline constexpr int kMaxPassengerSlots = 12;

}  // namespace content
