#include "content/buses/BusTemplates.h"

#include "content/buses/PunctureParts.h"

#include <memory>

#include "content/buses/BusBodyMesh.h"
#include "content/buses/BusWheels.h"
#include "content/buses/CockpitInterior.h"
#include "content/world/ContactShadows.h"
#include "content/world/GroundShadow.h"
#include "level/InnerCamera.h"
#include "level/VehicleCollisionDetection.h"
#include "passengers/PassengersSitPositions.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Runtime.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/vehicle/VehicleController.h"
#include "world/NightLights.h"

namespace content {

namespace {

constexpr float kBodyFloor = 0.45f;  // underside of the body above the road
constexpr float kWheelInset = 0.28f; // wheel centre inside the body side
constexpr float kWallThickness = 0.1f;   // body side to the inside of the floor
constexpr float kDoorStepOut = 0.9f;     // where a boarding passenger steps up, out from the door
constexpr float kKerbAboveOrigin = 0.1f; // the pavement's height above a parked bus's origin

kb::MaterialPtr material(const std::string& name, const kb::Color& color) {
    return std::make_shared<kb::Material>(name, color);
}

kb::GameObject& part(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const kb::Vec3& at,
                     kb::MeshPtr mesh, kb::MaterialPtr mat) {
    kb::GameObject& go = rt.createObject(name, &parent);
    go.transform().setLocalPosition(at);
    if (mesh) go.addComponent<kb::MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}

/// A wiper sweeps up from lying along the bottom of its glass (its rest, the
/// identity rotation) to `upTo` degrees and back, while enabled.
kb::AnimatorControllerPtr wiperController(float upTo) {
    auto ac = std::make_shared<kb::AnimatorController>("Wiper");
    kb::StatePose sweep;
    sweep.fromEuler = kb::Vec3(0, 0, 0);
    sweep.toEuler = kb::Vec3(0, 0, upTo);
    sweep.pingPong = true;
    ac->addState("Wipe", 1.2f, true).pose = sweep;
    return ac;
}

/// One wiper under the "Viper" root: an arm pivoting at `pivot` (the animated
/// object) carrying a blade that lies along +x at rest.
void wiper(kb::Runtime& rt, kb::Transform& viper, const std::string& name, const kb::Vec3& pivot, float length,
           float upTo, const kb::MaterialPtr& blade) {
    // Arm, rubber blade and spindle in one mesh: one draw per wiper.
    auto mesh = kb::primitives::box({length, 0.035f, 0.03f});
    kb::primitives::append(*mesh, *kb::primitives::box({length * 0.8f, 0.05f, 0.035f}),
                           glm::translate(kb::Mat4(1.f), kb::Vec3(length * 0.05f, 0.03f, 0.01f)));
    kb::primitives::append(*mesh, *kb::primitives::box({0.07f, 0.07f, 0.05f}),
                           glm::translate(kb::Mat4(1.f), kb::Vec3(-length * 0.5f, 0, 0)));
    kb::GameObject& arm = part(rt, viper, name, pivot, nullptr, nullptr);
    part(rt, arm.transform(), "Blade", {length * 0.5f, 0, 0}, mesh, blade);
    static const kb::AnimatorControllerPtr front = wiperController(80.f);
    static const kb::AnimatorControllerPtr back = wiperController(160.f);
    arm.addComponent<kb::Animator>(upTo > 100.f ? back : front).posesOnlyDrawn = true;  // no collider on the arm
}

/// A sliding door: opens while "DoorOpen" is set, closes on "DoorClose".
kb::AnimatorControllerPtr doorController(const kb::Vec3& closed, const kb::Vec3& open) {
    auto ac = std::make_shared<kb::AnimatorController>("Door");
    ac->addBool("DoorOpen").addBool("DoorClose");
    ac->addState("Closed", 0.1f, false);
    kb::StatePose opening;
    opening.fromPosition = closed;
    opening.toPosition = open;
    ac->addState("Open", 0.8f, false).pose = opening;
    kb::StatePose closing;
    closing.fromPosition = open;
    closing.toPosition = closed;
    ac->addState("Closing", 0.8f, false).pose = closing;
    ac->addTransition("Closed", "Open").ifTrue("DoorOpen");
    ac->addTransition("Open", "Closing").ifTrue("DoorClose");
    ac->addTransition("Closing", "Open").ifTrue("DoorOpen");
    return ac;
}

void buildWheels(kb::Runtime& rt, kb::GameObject& root, const BusSpec& spec, kb::VehicleController& controller) {
    auto tyre = material("Tyre", kb::Color::rgb8(28, 28, 30));
    auto hub = material("Hub", spec.shape.rim);
    auto nut = material("WheelNut", kb::Color::rgb8(60, 62, 66));
    const float x = spec.width * 0.5f - kWheelInset;
    const float y = spec.wheelRadius - 0.08f;  // fully extended, a little below rest
    buildPunctureParts(rt, root, spec, kWheelInset);
    // The stock tyre is drawn in tyre-model units under a wheel object scaled to
    // this bus's wheel size, the same way the garage's tyre models are fitted.
    const float r = kTyreModelRadius;
    for (size_t a = 0; a < spec.axles.size(); ++a) {
        const bool front = a == 0;
        for (int side = -1; side <= 1; side += 2) {
            const std::string name = wheelObjectName(a, side < 0);
            kb::GameObject& wheel = part(rt, root.transform(), name, {side * x, y, spec.axles[a]}, nullptr, nullptr);
            wheel.transform().setLocalScale(kb::Vec3(wheelObjectScale(spec)));
            wheel.setTag(front && side < 0 ? "FLWheel" : "Wheel");
            // The tyre mesh lies on its side: a cylinder's axis is y, the axle is x.
            // The tyre is drawn a little outboard of the physics wheel, so its
            // face sits flush with the body side under the arch.
            const float outboard = side * kTyreOutboard;
            kb::GameObject& rubber = part(rt, wheel.transform(), "Tyre", {outboard, 0, 0},
                                          kb::primitives::cylinder(r, kTyreWidth, 20), tyre);
            rubber.transform().setLocalEulerAngles({0, 0, 90});
            kb::GameObject& cap = part(rt, wheel.transform(), "Hub", {outboard + side * 0.17f, 0, 0},
                                       kb::primitives::cylinder(r * 0.62f, 0.03f, 16), hub);
            cap.transform().setLocalEulerAngles({0, 0, 90});
            // The rim's centre: a darker boss, off the axis's middle so the wheel is seen to turn.
            kb::GameObject& boss = part(rt, cap.transform(), "Nut", {0, -side * 0.02f, r * 0.2f},
                                        kb::primitives::cylinder(r * 0.12f, 0.02f, 8), nut);
            (void)boss;

            kb::VehicleWheel w;
            w.wheel = wheel;
            w.radius = spec.wheelRadius;
            w.steered = front;
            w.driven = a == 1;  // the first rear axle drives
            w.front = front;
            controller.wheels.push_back(w);
        }
    }
}

}  // namespace

std::string busTemplateName(int index) { return "Bus" + std::to_string(index); }

BusParts buildBus(kb::Runtime& rt, const BusSpec& spec) {
    BusParts parts;
    kb::GameObject& root = rt.createObject(spec.name);
    root.setTag("Player");
    parts.root = root;
    kb::Transform& t = root.transform();
    const float halfL = spec.length * 0.5f;
    const float bodyH = spec.height - kBodyFloor;
    const float midY = kBodyFloor + bodyH * 0.5f;

    // Physics: the body box is the bus's one collider, tagged "Player".
    auto& body = root.addComponent<kb::Rigidbody>(spec.mass);
    body.setDrag(0.05f);
    body.setCentreOfMass({0, 0.9f, 0});
    root.addComponent<kb::BoxCollider>(kb::Vec3(0, midY, 0), kb::Vec3(spec.width, bodyH, spec.length));
    auto& controller = root.addComponent<kb::VehicleController>();
    controller.engineRunning = false;  // the driver starts it with the START button
    controller.tuning.topSpeedKmh = spec.maxSpeedKmh;
    controller.tuning.maxPower = spec.enginePower * 1000.f * 2.2f;  // the drive force model's power, not the shaft's
    controller.tuning.maxDriveForce = 22000.f * spec.mass / 12000.f;
    controller.tuning.brakeForce = 72000.f * spec.mass / 12000.f;
    controller.tuning.parkBrakeForce = 90000.f * spec.mass / 12000.f;
    // Placing the bus in a bay by keyboard: off the throttle it slows at about
    // 0.8 m/s2 (a walking-pace bus stops within a metre), and reverse pulls
    // almost as hard as drive, so backing up a few metres does not drag.
    controller.tuning.coastBrakeForce = 9600.f * spec.mass / 12000.f;
    controller.tuning.reverseForceFactor = 0.9f;
    buildWheels(rt, root, spec, controller);
    root.addComponent<kerbside::VehicleCollisionDetection>();  // knocks and ground contact of the body

    // The bus's arrow on the map, turning with it, drawn over the stops.
    auto& marker = root.addComponent<kb::MinimapItem>();
    marker.iconColor = kb::Color::rgb8(255, 210, 40);
    marker.rotateWithObject = true;
    marker.drawOrder = 10;
    marker.size = 20.f;

    // Look.
    auto paint = material(spec.name + " paint", spec.body);
    auto trim = material(spec.name + " trim", spec.accent);
    auto glass = material("Glass", kb::Color(0.12f, 0.18f, 0.24f, 1.f));
    const BusBodyFrame frame = busBodyFrame(spec, kBodyFloor);
    const float front = frame.front, rear = frame.rear;
    part(rt, t, "Body", {0, 0, 0}, busBody(frame), paint);
    part(rt, t, "SideWindows", {0, 0, 0}, busSideWindows(frame, spec), glass);
    // The windscreen fills the nose's flat face from the dashboard to under the sign.
    const float screenWidth = 2.f * (frame.halfWidth - frame.nose) - 0.12f;
    const float screenLow = kBodyFloor + 1.0f, screenHigh = frame.top - frame.nose - 0.45f;
    const float screenMid = (screenLow + screenHigh) * 0.5f, screenHeight = screenHigh - screenLow;
    part(rt, t, "Windscreen", {0, screenMid, front + 0.01f}, kb::primitives::box({screenWidth, screenHeight, 0.04f}), glass);
    part(rt, t, "RearWindow", {0, frame.top - frame.tail - 0.6f, rear - 0.01f},
         kb::primitives::box({2.f * (frame.halfWidth - frame.tail) - 0.3f, 0.9f, 0.04f}), glass);
    auto tail = material("TailLight", kb::Color::rgb8(200, 20, 20));
    auto head = material("HeadLight", kb::Color::rgb8(250, 245, 220));
    head->emission = kb::Color(0.25f, 0.24f, 0.2f);
    for (int side = -1; side <= 1; side += 2) {
        part(rt, t, side < 0 ? "TailLightLeft" : "TailLightRight",
             {side * (frame.halfWidth - frame.tail - 0.22f), kBodyFloor + 0.6f, rear - 0.02f},
             kb::primitives::box({0.3f, 0.22f, 0.04f}), tail);
        const kb::Vec3 lamp{side * (frame.halfWidth - frame.nose - 0.24f), kBodyFloor + 0.55f, front + 0.02f};
        kb::GameObject& headLight = part(rt, t, side < 0 ? "HeadLightLeft" : "HeadLightRight", lamp,
                                         spec.shape.roundLights ? kb::primitives::cylinder(0.15f, 0.05f, 14)
                                                                : kb::primitives::box({0.34f, 0.2f, 0.04f}),
                                         head);
        if (spec.shape.roundLights) headLight.transform().setLocalEulerAngles({90, 0, 0});
    }
    // Trim that stays clear of the rounded corners.
    const float skirtLength = spec.length - 2.f * std::max(frame.nose, frame.tail) - 0.1f;
    part(rt, t, "SkirtStripe", {0, kBodyFloor + 0.35f, (frame.tail - frame.nose) * 0.5f},
         kb::primitives::box({spec.width + 0.03f, 0.18f, skirtLength}), trim);
    part(rt, t, "FrontBumper", {0, kBodyFloor + 0.15f, front + 0.08f},
         kb::primitives::box({spec.width - frame.nose, 0.3f, 0.16f}), trim);
    part(rt, t, "RearBumper", {0, kBodyFloor + 0.15f, rear - 0.08f},
         kb::primitives::box({spec.width - frame.tail, 0.3f, 0.16f}), trim);
    if (spec.shape.wheelArches)
        part(rt, t, "WheelArches", {0, 0, 0}, busWheelArches(frame, spec, spec.wheelRadius - 0.08f),
             material("WheelArch", kb::Color::rgb8(22, 22, 24)));

    // Wipers under "Viper", directly under the root: two on the windscreen (the
    // cockpit sees them rise above the dashboard) and one on the rear window
    // (what the chase camera sees). At rest they lie along the bottom edges.
    const float viperY = screenLow + 0.05f, viperZ = front + 0.06f;
    kb::GameObject& viper = part(rt, t, "Viper", {0, viperY, viperZ}, nullptr, nullptr);
    parts.viper = viper;
    auto blade = material("Wiper", kb::Color::rgb8(24, 24, 26));
    const float frontBlade = std::min(0.95f, screenWidth * 0.44f);
    wiper(rt, viper.transform(), "WiperLeft", {-screenWidth * 0.46f, 0, 0}, frontBlade, 80.f, blade);
    wiper(rt, viper.transform(), "WiperRight", {0.02f, 0, 0}, frontBlade, 80.f, blade);
    const float rearWidth = 2.f * (frame.halfWidth - frame.tail) - 0.3f;
    const float rearBottom = frame.top - frame.tail - 1.05f;
    // The rear blade sweeps nearly half a turn about the window's bottom middle.
    wiper(rt, viper.transform(), "WiperRear", {0.f, rearBottom + 0.06f - viperY, rear - 0.06f - viperZ},
          std::min(0.8f, rearWidth * 0.45f), 160.f, blade);

    // Cockpit parts: the rear mirror shows in the cockpit view, the outside
    // mirrors and the destination sign (which would block it) hide.
    kb::GameObject& cockpit = part(rt, t, "InnerCamera", {0, 0, 0}, nullptr, nullptr);
    auto& inner = cockpit.addComponent<kerbside::InnerCamera>();
    kb::GameObject& mirror = part(rt, cockpit.transform(), "RearMirror", {0, spec.height - 0.45f, halfL - 0.35f},
                                  kb::primitives::box({0.5f, 0.16f, 0.04f}), material("Mirror", kb::Color::rgb8(96, 118, 140)));
    // A dark housing round the glass, on its stalk from the roof.
    auto housing = material("MirrorHousing", kb::Color::rgb8(28, 30, 34));
    auto housingMesh = kb::primitives::box({0.56f, 0.21f, 0.04f});
    kb::primitives::append(*housingMesh, *kb::primitives::box({0.04f, 0.14f, 0.04f}),
                           glm::translate(kb::Mat4(1.f), kb::Vec3(0, 0.16f, 0.02f)));
    part(rt, mirror.transform(), "Housing", {0, 0, 0.03f}, housingMesh, housing);
    mirror.setActive(false);
    inner.RearMirror = mirror;
    kb::GameObject& outside = part(rt, cockpit.transform(), "Exterior", {0, 0, 0}, nullptr, nullptr);
    if (spec.shape.mirrors) part(rt, outside.transform(), "Mirrors", {0, 0, 0}, busMirrors(frame), trim);
    auto sign = material("Sign", kb::Color::rgb8(255, 150, 20));
    sign->emission = kb::Color(0.3f, 0.16f, 0.02f);
    part(rt, outside.transform(), "DestinationSign", {0, frame.top - frame.nose - 0.25f, front + 0.02f},
         kb::primitives::box({screenWidth - 0.1f, 0.28f, 0.04f}), sign);
    // The windscreen is painted glass, opaque from inside: it goes with the outside parts.
    if (kb::Transform* windscreen = t.find("Windscreen")) windscreen->setParent(&outside.transform(), true);
    inner.ObjToDeactivate = outside;
    // Rain on the windscreen (shown while it rains), under the wipers' sweep.
    auto drops = material("RainWindow", kb::Color::white());
    drops->mainTexture = kb::textures::raindrops(5);
    drops->textureScale = {2.f, 1.2f};
    drops->shading = kb::ShadingMode::Transparent;
    kb::GameObject& rainWindow = part(rt, cockpit.transform(), "RainWindow", {0, screenMid, front + 0.04f},
                                      kb::primitives::box({screenWidth - 0.05f, screenHeight - 0.05f, 0.005f}), drops);
    rainWindow.setActive(false);
    inner.RainWindow = rainWindow;

    // Headlights after dark: two lamps lighting the road ahead and a pool of light on it.
    kb::GameObject& beams = part(rt, t, "HeadLightBeams", {0, 0, 0}, nullptr, nullptr);
    auto& night = root.addComponent<kerbside::NightLights>();
    for (int side = -1; side <= 1; side += 2) {
        kb::GameObject& lamp = part(rt, beams.transform(), side < 0 ? "BeamLeft" : "BeamRight",
                                    {side * 0.9f, 1.2f, halfL + 7.f}, nullptr, nullptr);
        auto& light = lamp.addComponent<kb::Light>();
        light.type = kb::LightType::Point;
        light.color = kb::Color(1.f, 0.93f, 0.78f);
        light.intensity = 2.2f;
        light.range = 16.f;
        light.setEnabled(false);
        night.lights.push_back(light);
    }
    auto pool = material("HeadLightPool", kb::Color(1.f, 0.95f, 0.8f, 0.55f));
    pool->mainTexture = kb::textures::glow();
    pool->shading = kb::ShadingMode::Transparent;
    pool->emission = kb::Color(0.5f, 0.46f, 0.36f);
    kb::GameObject& lit = part(rt, beams.transform(), "BeamPool", {0, 0.04f, halfL + 7.f},
                               kb::primitives::box({spec.width + 2.f, 0.005f, 13.f}), pool);
    lit.setActive(false);
    night.glows.push_back(lit);
    buildCockpitInterior(rt, root, cockpit, spec);

    // Seats: rows of two on each side of the aisle, front to back.
    kb::GameObject& seats = part(rt, t, "Seats", {0, 0, 0}, nullptr, nullptr);
    auto fabric = material("Seat", kb::Color::white());  // the fabric's own colours: the garage swaps the texture
    fabric->mainTexture = kb::textures::seatFabric(kb::textures::SeatFabric::Tweed, kb::Color::rgb8(40, 70, 140),
                                                   kb::Color::rgb8(90, 120, 190));
    const int rows = (spec.seats + 3) / 4;
    const float firstRow = halfL - 2.6f;
    const float rowStep = (spec.length - 4.0f) / std::max(1, rows);
    for (int i = 0; i < spec.seats; ++i) {
        const int row = i / 4;
        const int col = i % 4;
        const float x = (col < 2 ? -1.f : 1.f) * (0.4f + 0.5f * (col % 2));
        kb::GameObject& seat = part(rt, seats.transform(), "Seat" + std::to_string(i),
                                    {x, kBodyFloor + 0.45f, firstRow - row * rowStep},
                                    kb::primitives::box({0.44f, 0.1f, 0.44f}), fabric);
        parts.seats.push_back(seat);
    }
    kb::GameObject& seated = part(rt, t, "SeatedPassengers", {0, 0, 0}, nullptr, nullptr);
    auto skin = material("Seated", kb::Color::rgb8(200, 150, 110));
    for (size_t i = 0; i < parts.seats.size(); ++i) {
        const kb::Vec3 at = parts.seats[i]->transform().localPosition() + kb::Vec3(0, 0.45f, 0);
        part(rt, seated.transform(), "Figure" + std::to_string(i), at, kb::primitives::capsule(0.2f, 0.8f, 10, 4), skin);
    }
    parts.seatedPassengers = seated;

    // Doors along the right-hand side (the kerb side).
    auto doorGlass = material("DoorGlass", kb::Color(0.2f, 0.26f, 0.3f, 1.f));
    // One box for every door and doorway of the bus: they draw as one batch.
    const kb::Vec3 doorSize{0.05f, bodyH - 0.3f, 1.1f};
    kb::MeshPtr doorBox = kb::primitives::box(doorSize);
    for (size_t i = 0; i < spec.doors.size(); ++i) {
        const kb::Vec3 closed{spec.width * 0.5f + 0.02f, kBodyFloor + (bodyH - 0.3f) * 0.5f, spec.doors[i]};
        // The dark opening the door slides off: inside the closed door's box, so
        // it shows only while the door is open, and people walking in pass
        // into it rather than into the paint.
        kb::GameObject& doorway = part(rt, t, "Doorway" + std::to_string(i),
                                       {spec.width * 0.5f + 0.012f, closed.y, spec.doors[i]}, doorBox, doorGlass);
        doorway.transform().setLocalScale({0.2f, 0.98f, 0.96f});
        const kb::Vec3 open = closed + kb::Vec3(0.1f, 0, -0.95f);
        kb::GameObject& door = part(rt, t, "Door" + std::to_string(i), closed, doorBox, doorGlass);
        // The door is a drawn panel (the walkers' doorway is the obstacle's link), so only the look moves.
        door.addComponent<kb::Animator>(doorController(closed, open)).posesOnlyDrawn = true;
        parts.doors.push_back(door);
    }

    // Its contact shadow on the road: the origin rests 1 to 5 cm above it
    // (on its wheels, or placed on a stop mark), and the body's floor is far higher.
    auto shadowMesh = std::make_shared<kb::Mesh>();
    shadowMesh->name = "Bus Shadow";
    // Dark a little beyond the body (the depth test drops what it covers), fading over a metre.
    content::addSoftRect(*shadowMesh, {0, 0.012f, 0}, {spec.width * 0.5f + 0.15f, halfL + 0.15f}, 0.f, 1.f,
                         ShadowStrength::Dark);
    kb::GameObject& shadow = part(rt, t, "Shadow", {0, 0, 0}, shadowMesh, contactShadowMaterial());
    auto& shadowRenderer = *shadow.getComponent<kb::MeshRenderer>();
    shadowRenderer.castShadows = false;
    shadow.addComponent<GroundShadow>().shadow = shadowRenderer;

    // For walkers the bus is a box with a floor inside, cut into the walking
    // mesh when it parks; the front door is the one way in and out, a link
    // from the kerb beside it to the aisle.
    auto& obstacle = root.addComponent<kb::NavObstacle>();
    obstacle.centre = {0, midY, 0};
    obstacle.size = {spec.width, bodyH, spec.length};
    obstacle.hasFloor = true;
    obstacle.floorHeight = kBodyFloor;
    obstacle.wallThickness = kWallThickness;
    if (!spec.doors.empty())
        obstacle.doorways.push_back({{spec.width * 0.5f + kDoorStepOut, kKerbAboveOrigin, spec.doors[0]},
                                     {0, kBodyFloor, spec.doors[0]}});

    // The passenger side: seat markers, doors and the seated figures.
    auto& sitPositions = root.addComponent<kerbside::PassengersSitPositions>();
    for (auto& s : parts.seats) sitPositions.Positions.push_back(s);
    for (auto& d : parts.doors) sitPositions.doors.push_back(d);
    sitPositions.SitCharacter = seated;
    return parts;
}

std::vector<std::string> registerBusTemplates(kb::Runtime& rt, const std::vector<BusSpec>& buses, BusDresser dress) {
    std::vector<std::string> names;
    for (size_t i = 0; i < buses.size(); ++i) {
        names.push_back(busTemplateName(static_cast<int>(i)));
        rt.templates().add(names.back(), [spec = buses[i], dress, index = static_cast<int>(i)](kb::Runtime& r) -> kb::GameObject& {
            kb::Runtime::BuildScope scope(r);
            kb::GameObject& bus = *buildBus(r, spec).root;
            if (dress) dress(r, bus, index, spec);
            return bus;
        });
    }
    return names;
}

}  // namespace content
