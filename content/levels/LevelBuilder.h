#pragma once
// Builds one level's own content from its record in levels.json, at the
// city's stops: under a root (the level's LevelItem, left inactive) the start
// pose, the pickup and drop bays, the pool of people waiting at the pickup
// stop with the level's passenger set, the boarding and drop-off handlers
// with their drop points, and the two map markers. Returns the filled record
// the gameplay controller holds for the level.

#include <vector>

#include "content/buses/BusCatalogue.h"
#include "content/levels/BayBuilder.h"
#include "content/levels/LevelData.h"
#include "content/world/CityMap.h"
#include "level/LevelInfo.h"

namespace kb {
class Runtime;
class Transform;
}  // namespace kb

namespace content {

/// People waiting at each pickup stop; passengers are drawn from the first ten.
inline constexpr int kCharacterPoolSize = 10;

/// What the bays need to know of every bus model, in garage order.
std::vector<BusFootprint> busFootprints(const std::vector<BusSpec>& buses);

/// A level's plain record (reward, distance, countdown) with no content built:
/// what the gameplay scene keeps of the levels it does not play.
kerbside::LevelInfo levelRecord(const LevelData& level);

/// Builds level `index` under parent (call inside a BuildScope) and returns its
/// record. The bays' markers fit bus `drivenBus` (see BayOptions::drivenBus).
kerbside::LevelInfo buildLevel(kb::Runtime& rt, const LevelData& level, int index, const CityMap& city,
                               const std::vector<BusFootprint>& buses, kb::Transform* parent = nullptr,
                               int drivenBus = -1);

}  // namespace content
