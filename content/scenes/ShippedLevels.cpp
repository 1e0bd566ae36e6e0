#include "content/scenes/ShippedLevels.h"

#include <cstdio>

#include "app/PreferenceKeys.h"
#include "content/ContentPaths.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelLoader.h"
#include "content/world/CityBuilder.h"
#include "content/world/CityNavigation.h"
#include "content/world/StreetLights.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/store/PreferenceStore.h"
#include "world/MinimapRoute.h"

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

std::vector<kb::MinimapStroke> mapRoads(const CityMap& city) {
    std::vector<kb::MinimapStroke> out;
    for (const RoadSegment& seg : city.segments) {
        const RoadNode* a = city.node(seg.from);
        const RoadNode* b = city.node(seg.to);
        if (a && b) out.push_back({{a->position, b->position}, seg.width + 2.f, kb::Color::rgb8(150, 156, 168)});
    }
    return out;
}

namespace {

// The level the gameplay controller will play: the stored one, or the first
// for an index without a level (the controller falls back the same way).
int levelToBuild(kb::Runtime& rt, size_t levelCount) {
    const int stored = rt.store().getInt(kerbside::keys::SelectedLevel);
    return stored >= 0 && static_cast<size_t>(stored) < levelCount ? stored : 0;
}

}  // namespace

LevelSource shippedLevelSource(std::shared_ptr<const ShippedLevels> shipped) {
    return [shipped](kb::Runtime& rt) {
        std::vector<GameplayLevel> out;
        // The shipped city was checked when it was read.
        kb::GameObject& city = buildCity(rt, shipped->city, CityCheck::Loaded);
        buildStreetLights(rt, shipped->city, &city.transform());
        const std::vector<kb::MinimapStroke> roads = mapRoads(shipped->city);
        // The people walk on the city's mesh, built on the first load of the run.
        rt.get<kb::NavigationWorld>().setMesh(cityNavMesh(shipped->city, CityCheck::Loaded));
        const auto footprints = busFootprints(shipped->buses);
        // The bays fit the bus the player chose (an index without a bus: the smallest body).
        const int driven = rt.store().getInt(kerbside::keys::SelectedVehicle);
        kb::GameObject& levels = rt.createObject("Levels");
        // Only the level being played gets its content (the scene is built
        // anew for every level), so the cost of a start does not grow with
        // the number of levels; the others keep their plain records.
        const size_t played = static_cast<size_t>(levelToBuild(rt, shipped->levels.size()));
        for (size_t i = 0; i < shipped->levels.size(); ++i) {
            const LevelData& data = shipped->levels[i];
            GameplayLevel level;
            if (i != played) {
                level.info = levelRecord(data);
                level.title = "Level " + std::to_string(i + 1) + ": " + data.name;
                level.destination = missionText(data);
                level.look = data.look;
                out.push_back(std::move(level));
                continue;
            }
            level.info = buildLevel(rt, data, static_cast<int>(i), shipped->city, footprints, &levels.transform(), driven);
            level.title = "Level " + std::to_string(i + 1) + ": " + data.name;
            level.destination = missionText(data);
            level.look = data.look;
            level.mapRoads = roads;
            if (kb::GameObject* root = level.info.LevelItem.get()) {
                auto& route = root->addComponent<kerbside::MinimapRoute>();
                route.level = static_cast<int>(i);
                route.toPickup = routeLine(shipped->city, data.routeToPickup);
                route.toDrop = routeLine(shipped->city, data.routeToDrop);
            }
            out.push_back(std::move(level));
        }
        return out;
    };
}

}  // namespace content
