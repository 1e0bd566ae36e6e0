/*
 * Builds the garage's 3D scene: a lit hall, an orbit camera, the garage controllers, and a display
 * model of each bus on the turntable. The controllers are made first and the bus loop then fills
 * their lists. Everything is matched by index: bus i has lock id i, entry i in the garage
 * controller and entry i in the paint controller, so these lists must grow together. Paints, seat
 * textures and livery patterns likewise follow catalogue order. The returned handles are what
 * buildGaragePanel wires its buttons to.
 */
#include "content/garage/GarageShowroom.h"

#include <memory>
#include <string>

#include "content/buses/BusTemplates.h"
#include "content/buses/BusWheels.h"
#include "content/garage/BusBadges.h"
#include "content/garage/BusLivery.h"
#include "content/garage/LevelBusLooks.h"
#include "garage/RG_RotateAround.h"
#include "garage/VehiclePatternController.h"
#include "garage/VehicleLockController.h"
#include "garage/VehicleSpecifications.h"
#include "garage/VehicleWheelsController.h"
#include "garage/VehiclesColorController.h"
#include "garage/VehiclesController.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

namespace {

kb::MaterialPtr showroomMaterial(const std::string& name, const kb::Color& c) { return std::make_shared<kb::Material>(name, c); }

// The position is relative to the parent, so the hall follows the showroom root wherever that
// stands.
kb::GameObject& solid(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const kb::Vec3& at, kb::MeshPtr mesh,
                      kb::MaterialPtr mat) {
    kb::GameObject& go = rt.createObject(name, &parent);
    go.transform().setLocalPosition(at);
    go.addComponent<kb::MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}

void buildHall(kb::Runtime& rt, kb::Transform& hall) {
    auto floor = showroomMaterial("Showroom Floor", kb::Color::white());
    // Large dark floor tiles with fine joints: a showroom, not a test pattern.
    floor->mainTexture = kb::textures::pavingSlabs(kb::Color::rgb8(64, 68, 77), kb::Color::rgb8(38, 41, 47), 2, 11);
    floor->textureScale = {12, 12};
    solid(rt, hall, "Floor", {0, 0.01f, 0}, kb::primitives::plane({60, 60}), floor);
    auto wall = showroomMaterial("Showroom Wall", kb::Color::rgb8(32, 38, 50));
    solid(rt, hall, "BackWall", {0, 6, 22}, kb::primitives::box({60, 12, 0.4f}), wall);
    solid(rt, hall, "LeftWall", {-22, 6, 0}, kb::primitives::box({0.4f, 12, 60}), wall);
    solid(rt, hall, "RightWall", {22, 6, 0}, kb::primitives::box({0.4f, 12, 60}), wall);
    solid(rt, hall, "FrontWall", {0, 6, -22}, kb::primitives::box({60, 12, 0.4f}), wall);
    auto stripe = showroomMaterial("Showroom Stripe", kb::Color::rgb8(240, 180, 40));
    stripe->emission = kb::Color(0.35f, 0.25f, 0.05f);
    // The wall is 0.4 thick around z = 22, so its inner face is at 21.8. The stripe spans 21.65 to
    // 21.75 and so stands just clear of it instead of sharing its surface.
    solid(rt, hall, "WallStripe", {0, 3.2f, 21.7f}, kb::primitives::box({60, 0.25f, 0.1f}), stripe);
    // The turntable: a low disc with a bright rim.
    auto disc = showroomMaterial("Turntable", kb::Color::rgb8(52, 56, 66));
    // The disc reaches up to 0.12 and the rim below only to 0.10. The wider rim therefore shows as
    // a ring 0.3 broad around the disc, and their tops do not flicker through each other.
    solid(rt, hall, "Turntable", {0, 0.06f, 0}, kb::primitives::cylinder(8.f, 0.12f, 48), disc);
    auto rim = showroomMaterial("TurntableRim", kb::Color::rgb8(240, 180, 40));
    rim->emission = kb::Color(0.4f, 0.3f, 0.05f);
    solid(rt, hall, "TurntableRim", {0, 0.05f, 0}, kb::primitives::cylinder(8.3f, 0.1f, 48), rim);
    // Studio lights: a warm key light, a cool fill, and lamps over the turntable.
    const struct { kb::Vec3 at; kb::Color color; float intensity; } lamps[] = {
        {{-9, 9, -9}, kb::Color(1.f, 0.95f, 0.85f), 2.4f},
        {{10, 8, -6}, kb::Color(0.8f, 0.88f, 1.f), 1.6f},
        {{0, 10, 10}, kb::Color(1.f, 1.f, 1.f), 1.4f},
    };
    int n = 0;
    for (const auto& l : lamps) {
        kb::GameObject& lamp = rt.createObject("Lamp" + std::to_string(n++), &hall);
        lamp.transform().setLocalPosition(l.at);
        auto& light = lamp.addComponent<kb::Light>();
        light.type = kb::LightType::Point;
        light.color = l.color;
        light.intensity = l.intensity;
        light.range = 30.f;
    }
}

// Looks a child up by name and gives null when there is none, so callers have to check.
kb::GameObject* child(kb::GameObject& root, const std::string& name) {
    kb::Transform* t = root.transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

Showroom buildShowroom(kb::Runtime& rt, const std::vector<BusSpec>& buses, const GarageCatalogue& garage) {
    Showroom out;
    kb::GameObject& root = rt.createObject("Showroom");
    root.transform().setPosition({kShowroomX, 0, 0});
    out.root = root;
    buildHall(rt, root.transform());

    kb::GameObject& camObject = rt.createObject("GarageCamera");
    // The camera is not a child of the root, so its position has to include kShowroomX itself.
    camObject.transform().setPosition({kShowroomX, 4, -12});
    camObject.transform().setEulerAngles({14, 20, 0});
    auto& camera = camObject.addComponent<kb::Camera>();
    camera.depth = 1.f;  // over the menu's sky camera while the garage shows
    camera.fieldOfView = 50.f;
    camera.clear = kb::CameraClear::SolidColor;
    camera.background = kb::Color::rgb8(24, 28, 36);
    auto& orbit = camObject.addComponent<kerbside::RG_RotateAround>();
    orbit.distance = 15.f;
    orbit.xSpeed = 120.f;
    orbit.ySpeed = 60.f;
    orbit.yMinLimit = 4.f;
    orbit.yMaxLimit = 38.f;
    orbit.rotationSpeed = 5.f;
    // Off until the garage panel shows; buildGaragePanel lists this object among those its panel
    // enables.
    camObject.setActive(false);
    out.camera = camObject;

    // The garage, paint and livery controllers sit on the showroom root,
    // active when the scene loads, so each finds the others. Components start
    // in the order they were added: the garage controller takes the stored
    // selection first, then the paint controller paints that bus, then the
    // livery controller puts its pattern over the paint.
    auto& vehicles = root.addComponent<kerbside::VehiclesController>();
    vehicles.MainCam = camObject;
    out.vehicles = vehicles;
    auto& paint = root.addComponent<kerbside::VehiclesColorController>();
    // Kept in catalogue order, because a paint button passes its catalogue index to this
    // controller.
    for (const PaintItem& c : garage.colors.items) paint.VehicleColors.push_back(c.color);
    out.paint = paint;
    auto& looks = root.addComponent<kerbside::VehiclePatternController>();
    looks.vehicleController = vehicles;
    looks.vehicleMaterials = paint;
    // Also by catalogue index, so seatPatterns[i] belongs to seat item i.
    for (size_t i = 0; i < garage.seats.items.size(); ++i)
        looks.seatPatterns.push_back(seatTexture(garage.seats.items[i], static_cast<int>(i)));
    out.looks = looks;

    const int busCount = static_cast<int>(buses.size());
    for (int i = 0; i < busCount; ++i) {
        const BusSpec& spec = buses[static_cast<size_t>(i)];
        BusParts parts = buildBus(rt, spec);
        kb::GameObject& bus = *parts.root;
        bus.setName("GarageBus" + std::to_string(i));
        // Drops whatever tag the built bus came with, so that a search by tag does not land on a
        // display model.
        bus.setTag("Untagged");
        // Passing false keeps the bus's local placement instead of its world position; the next
        // line then sets it relative to the showroom. Every bus gets this same spot, so only the
        // shown one should be active.
        bus.transform().setParent(&root.transform(), false);
        bus.transform().setLocalPosition({0, 0.2f, 0});  // wheels on the turntable
        // A display model: it stands still on the turntable and never drives.
        if (auto* body = bus.getComponent<kb::Rigidbody>()) body->setKinematic(true);
        if (auto* drive = bus.getComponent<kb::VehicleController>()) drive->setEnabled(false);
        if (kb::GameObject* figures = parts.seatedPassengers.get()) figures->setActive(false);

        auto& lock = bus.addComponent<kerbside::VehicleLockController>();
        lock.price = spec.price;
        lock.prefix = garage.busPrefix;
        lock.id = i;
        // Marks this as the lock of a whole bus; itemButton leaves the flag alone on the locks of
        // paints and other items.
        lock.guardsBus = true;
        lock.busCount = busCount;

        auto& specs = bus.addComponent<kerbside::VehicleSpecifications>();
        specs.speedPower = spec.speedStat;
        specs.BrakesPower = spec.brakesStat;
        specs.HandlingPower = spec.handlingStat;
        // The catalogue check guarantees one colour per livery pattern, so this list and Patterns
        // below have the same length and share their index.
        specs.colorCodes = spec.patternColors;
        specs.Patterns = addLiveryObjects(rt, bus, spec, garage.patterns.items);
        // Pattern 0 is the starting look until the livery controller applies the stored choice.
        // The check covers an empty pattern list.
        if (!specs.Patterns.empty()) specs.Patterns.front()->setActive(true);
        const BusBadges badges = addBusBadges(rt, bus, spec);
        specs.FrontNumberPlate = badges.frontPlate;
        specs.BackNumberPlate = badges.backPlate;
        specs.CompanyName = badges.companyNames;
        specs.LogoImage = badges.logos;
        kerbside::VehicleMaterials materials;
        if (kb::GameObject* body = child(bus, "Body"))
            if (auto* r = body->getComponent<kb::MeshRenderer>()) {
                materials.bodyMaterials.push_back(r->materials.front());
            }
        // Added even when the bus has no "Body" child or that child has no renderer. Leaving the
        // entry out would shift the materials of every later bus by one.
        paint.vehicleMaterials.push_back(materials);
        if (!parts.seats.empty())
            if (auto* r = parts.seats.front()->getComponent<kb::MeshRenderer>()) specs.seatMat = r->materials.front();
        // The seat panel's view: from the driver's shoulder down the aisle.
        kb::GameObject& inner = rt.createObject("GarageInnerCamera", &bus.transform());
        // Near the front and just under the roof: a bus 12 long and 3 high puts it at z = 4.8 and
        // y = 2.1. The turn of 180 degrees below makes it look towards the rear, tilted down by
        // 24.
        inner.transform().setLocalPosition({0.6f, spec.height - 0.9f, spec.length * 0.5f - 1.2f});
        inner.transform().setLocalEulerAngles({24, 180, 0});
        auto& innerCam = inner.addComponent<kb::Camera>();
        // Higher than the orbit camera's depth of 1, so the cabin view is drawn over the showroom
        // while it is active.
        innerCam.depth = 2.f;
        innerCam.fieldOfView = 70.f;
        // A short near distance keeps seats and walls right beside the camera from being cut away.
        innerCam.nearClip = 0.05f;
        // A cabin lamp that is on only while the seat panel looks inside.
        kb::GameObject& cabin = rt.createObject("CabinLamp", &inner.transform());
        // Set in world space because the parent camera is turned and offset, and a local position
        // would be turned with it. The bus must already stand in its place, as its position is
        // read here. The lamp ends up at mid-length, 0.5 below the roof height.
        cabin.transform().setPosition(bus.transform().position() + kb::Vec3(0, spec.height - 0.5f, 0));
        auto& lamp = cabin.addComponent<kb::Light>();
        lamp.type = kb::LightType::Point;
        lamp.color = kb::Color(1.f, 0.96f, 0.88f);
        lamp.intensity = 1.6f;
        // Grows with the bus: a length of 12 gives a range of 8.4, enough to reach both ends from
        // the middle.
        lamp.range = spec.length * 0.7f;
        specs.InnerCamera = inner;
        inner.setActive(false);  // off from the start: a bus first shown mid-visit must not flash its interior

        assignWheelObjects(bus.addComponent<kerbside::VehicleWheelsController>(), busWheelObjects(bus, spec));
        // Comes once per pass, like the paint materials above, so that both lists keep the index
        // used as the lock's id.
        vehicles.Vehicles.push_back(bus);
    }
    return out;
}

}  // namespace content
