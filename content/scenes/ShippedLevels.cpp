#include "content/scenes/ShippedLevels.h"

#include <cstdio>

#include "app/PreferenceKeys.h"
#include "content/ContentPaths.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelLoader.h"
#include "content/world/CityBuilder.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace content {

std::shared_ptr<const ShippedLevels> loadShippedLevels(const std::vector<BusSpec>& buses) {
    auto shipped = std::make_shared<ShippedLevels>();
    shipped->city = loadCityMap(dataDir() / "city.json");
    shipped->levels = loadLevels(dataDir() / "levels.json", shipped->city);
    shipped->buses = buses;
    return shipped;
}

std::string missionText(const LevelData& level) {
    const int seconds = static_cast<int>(level.time / 60.f);
    char limit[16];
    std::snprintf(limit, sizeof limit, "%d:%02d", seconds / 60, seconds % 60);
    const std::string riders = level.passengers == 1 ? "1 passenger" : std::to_string(level.passengers) + " passengers";
    return "Pick up " + riders + " at " + level.pickup.stop + " and drive them to " + level.drop.stop + ".\n" +
           std::to_string(level.distanceKm) + " km, " + limit + " on the clock, reward " +
           std::to_string(level.cashReward) + " coins.";
}

LevelSource shippedLevelSource(std::shared_ptr<const ShippedLevels> shipped) {
    return [shipped](kb::Runtime& rt) {
        std::vector<GameplayLevel> out;
        buildCity(rt, shipped->city);
        const auto footprints = busFootprints(shipped->buses);
        // The bays fit the bus the player chose (an index without a bus: the smallest body).
        const int driven = rt.store().getInt(kerbside::keys::SelectedVehicle);
        kb::GameObject& levels = rt.createObject("Levels");
        for (size_t i = 0; i < shipped->levels.size(); ++i) {
            const LevelData& data = shipped->levels[i];
            GameplayLevel level;
            level.info = buildLevel(rt, data, static_cast<int>(i), shipped->city, footprints, &levels.transform(), driven);
            level.title = "Level " + std::to_string(i + 1) + ": " + data.name;
            level.destination = missionText(data);
            out.push_back(std::move(level));
        }
        return out;
    };
}

}  // namespace content
