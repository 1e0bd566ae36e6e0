/*
 * Turns one level's data into a tree of objects under a single root, together with a record that
 * points into it. buildLevel looks up both stops, then builds the start pose, the bays, the
 * waiting people, the pick and drop handlers, the map markers, the hazards and the stations. The
 * bays have to come before the handlers, which take their cameras and roots. The root is inactive
 * on both return paths, so a level does nothing until something activates it. People and drop
 * points share the pavement helpers, which keeps their rows laid out alike.
 */
#include "content/levels/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/levels/HazardBuilder.h"
#include "content/levels/StationBuilder.h"
#include "content/world/Characters.h"
#include "level/CamSmoothFollow1.h"
#include "passengers/MoveCharacter.h"
#include "passengers/PassengersDropHandler.h"
#include "passengers/PassengersPickHandler.h"
#include "passengers/RandomCharactersController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/render/ProceduralTextures.h"
#include "stations/FuelConsumption.h"
#include "stations/ParkingController.h"

namespace content {

namespace {

constexpr float kStartLift = 0.1f;      // the bus is dropped onto its wheels
constexpr float kPersonSpacing = 1.1f;  // along the kerb
constexpr float kRowSpacing = 0.9f;     // rows back from the kerb

// Unit vector on the ground for a heading in degrees: 0 points along +z and 90 along +x.
kb::Vec3 forwardOf(float heading) {
    float h = heading * kb::kDegToRad;
    return {std::sin(h), 0, std::cos(h)};
}
// The forward direction turned by a further 90 degrees, so heading 0 gives +x. The kerb is taken
// to lie on this side of a bay.
kb::Vec3 rightOfHeading(float heading) {
    float h = heading * kb::kDegToRad;
    return {std::cos(h), 0, -std::sin(h)};
}

// Where people wait behind a stop's bay: the city's waiting point once the
// city loader has placed the stop, otherwise just behind the bay's kerb side.
kb::Vec3 waitingPoint(const StopSite& stop, const CityMap& city) {
    if (!stop.segmentFrom.empty()) return stop.waitingPoint;
    // Half the bay's width reaches its kerb side, and the rest goes a little short of the
    // pavement's middle. A bay 3 wide beside a pavement 4 wide gives 1.5 + 1.8 = 3.3 metres from
    // the bay's centre.
    return stop.bayCentre + rightOfHeading(stop.heading) * (stop.bayWidth * 0.5f + city.pavementWidth * 0.45f) +
           kb::Vec3(0, city.kerbHeight, 0);
}

// Spots on the pavement in rows along the kerb, centred on the waiting point.
kb::Vec3 pavementSpot(const StopSite& stop, const CityMap& city, int i, int perRow) {
    int row = i / perRow, col = i % perRow;
    // With five to a row the columns run from -2.2 to 2.2 metres. A row that is not full still
    // starts at the same end, so it sits off centre. perRow must not be zero, as the line above
    // divides by it.
    float along = (col - (perRow - 1) * 0.5f) * kPersonSpacing;
    return waitingPoint(stop, city) + forwardOf(stop.heading) * along + rightOfHeading(stop.heading) * (row * kRowSpacing);
}

kb::MinimapItem& mapMarker(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const kb::Vec3& at,
                           const kb::Color& colour) {
    kb::GameObject& o = rt.createObject(name, &parent);
    o.transform().setPosition(at);
    auto& item = o.addComponent<kb::MinimapItem>();
    item.iconColor = colour;
    item.size = 20.f;
    item.clampToBorder = true;
    item.drawOrder = 5;
    return item;
}

}  // namespace

std::vector<BusFootprint> busFootprints(const std::vector<BusSpec>& buses) {
    std::vector<BusFootprint> out;
    // The order is kept, because drivenBus and the bays' stop marks index this list by bus model.
    for (const auto& b : buses) out.push_back({b.length, b.width, 0.f, 0.05f});
    return out;
}

kerbside::LevelInfo levelRecord(const LevelData& level) {
    kerbside::LevelInfo info;
    info.CashReward = level.cashReward;
    info.distance_kilometres = level.distanceKm;
    info.time = level.time;
    info.isPassengerPicked = true;
    info.isPassengerDropped = false;
    return info;
}

kerbside::LevelInfo buildLevel(kb::Runtime& rt, const LevelData& level, int index, const CityMap& city,
                               const std::vector<BusFootprint>& buses, kb::Transform* parent, int drivenBus) {
    kerbside::LevelInfo info = levelRecord(level);
    const StopSite* pickStop = city.stop(level.pickup.stop);
    const StopSite* dropStop = city.stop(level.drop.stop);
    kb::GameObject& root = rt.createObject("Level" + std::to_string(index), parent);
    // Set before the stops are checked, so even a level that fails the check hands back a valid,
    // inactive root. Its other object links stay unset.
    info.LevelItem = root;
    if (!pickStop || !dropStop) {  // the loader checks this; a hand-made record may not
        kb::logError("level " + std::to_string(index) + ": its stops are not in the city");
        root.setActive(false);
        return info;
    }

    kb::GameObject& start = rt.createObject("PlayerPosition", &root.transform());
    start.transform().setPosition(level.startPosition + kb::Vec3(0, kStartLift, 0));
    start.transform().setRotation(kb::eulerToQuat({0, level.startHeading, 0}));
    info.PlayerPosition = start;

    BayOptions pickOptions{"PickupBay", BayKind::BusStop, level.pickup.tolerance, buses, drivenBus};
    BuiltBay pickBay = buildBay(rt, *pickStop, pickOptions, &root.transform());
    BayOptions dropOptions{"DropBay", BayKind::BusStop, level.drop.tolerance, buses, drivenBus};
    BuiltBay dropBay = buildBay(rt, *dropStop, dropOptions, &root.transform());
    // At the pickup the bay camera watches the bus's kerb-side wheel come in.
    auto& wheelWatch = pickBay.camera->addComponent<kerbside::CamSmoothFollow1>();
    wheelWatch.height = 2.f;

    // The people waiting at the pickup stop, and the level's passenger slots.
    kb::GameObject& group = rt.createObject("Characters", &root.transform());
    auto& set = group.addComponent<kerbside::RandomCharactersController>();
    // A quarter turn back from the bay's heading is the opposite of its right-hand side: at
    // heading 0 people stand towards +x and look along -x, at the bus.
    const kb::Quat facingRoad = kb::eulerToQuat({0, pickStop->heading - 90.f, 0});
    for (int i = 0; i < kCharacterPoolSize; ++i) {
        // The level's index shifts the number passed for each person, so slot 0 gets 37 in level 1
        // and 74 in level 2, and neighbouring levels do not start from the same one.
        kb::GameObject& person = buildCharacter(rt, &group.transform(), index * 37 + i, "Person" + std::to_string(i));
        person.transform().setPosition(pavementSpot(*pickStop, city, i, 5));
        person.transform().setRotation(facingRoad);
        auto& walker = person.addComponent<kerbside::MoveCharacter>();
        walker.ParentCharacter = group;
        walker.speed = 1.f;
        walker.LevelNo = index;
        set.Characters.push_back(person);
    }
    // A negative count must be raised to zero before the cast, since as a size_t it would turn
    // into an enormous size.
    set.Passengers.resize(static_cast<size_t>(std::max(level.passengers, 0)));
    info.Characters = group;

    kb::GameObject& pickObject = rt.createObject("PassengersPickHandler", &root.transform());
    auto& pick = pickObject.addComponent<kerbside::PassengersPickHandler>();
    // Both handlers point at pieces of the bays built above, so a bay's root and camera must live
    // as long as its handler.
    pick.AnimCamera = pickBay.camera;
    pick.ParkingController_Pick = pickBay.root;
    info.passengersPickController = pick;

    kb::GameObject& dropObject = rt.createObject("PassengersDropHandler", &root.transform());
    auto& drop = dropObject.addComponent<kerbside::PassengersDropHandler>();
    drop.AnimCamera = dropBay.camera;
    drop.ParkingController_Drop = dropBay.root;
    for (int i = 0; i < level.passengers; ++i) {
        kb::GameObject& point = rt.createObject("DropPoint" + std::to_string(i), &dropObject.transform());
        // Six to a row here: the seventh passenger starts a second row, 0.9 metres further from
        // the kerb.
        point.transform().setPosition(pavementSpot(*dropStop, city, i, 6));
        point.transform().setRotation(kb::eulerToQuat({0, dropStop->heading + 90.f, 0}));  // walking away from the road
        drop.DropPositions.push_back(point);
    }
    info.passengersDropController = drop;

    info.PickLocation_Map = mapMarker(rt, root.transform(), "PickMarker", pickStop->bayCentre, kb::Color::rgb8(60, 200, 90));
    info.DropLocation_Map = mapMarker(rt, root.transform(), "DropMarker", dropStop->bayCentre, kb::Color::rgb8(230, 60, 50));

    // Hazard zones (mood, closed roads, landslides), the tank, the stations and
    // the road furniture (punctures, booms, bollards).
    buildHazards(rt, level, root.transform());
    root.addComponent<kerbside::FuelConsumption>().Fuel = level.fuel;
    // Stations take the stricter of the level's two tolerances: 0.8 at the pickup and 0.5 at the
    // drop give 0.5.
    BayOptions stationOptions{"Station", BayKind::Pump, std::min(level.pickup.tolerance, level.drop.tolerance), buses,
                              drivenBus};
    buildStations(rt, level, city, stationOptions, root.transform());
    buildRoadFurniture(rt, level, root.transform());

    // Switched off last, once the whole tree is in place.
    root.setActive(false);
    return info;
}

}  // namespace content
