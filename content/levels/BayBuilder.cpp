#include "content/levels/BayBuilder.h"

#include <algorithm>
#include <memory>

#include "level/CamMovement.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/ProceduralTextures.h"
#include "stations/ParkingController.h"
#include "stations/ParkingControllerPump.h"
#include "stations/ParkingControllerService.h"
#include "stations/PerfectParking.h"

namespace content {

namespace {

// Extra room of the bay's own volume round the markers: the panel shows as
// soon as the bus is well inside, and leaving it clears the timer.
constexpr float kVolumeMarginLength = 4.f;
constexpr float kVolumeMarginWidth = 1.f;
constexpr float kVolumeHeight = 4.f;
constexpr float kPaintLift = 0.015f;  // above the road surface, below the bus

kerbside::ParkingBay& addBayComponent(kb::GameObject& o, BayKind kind) {
    switch (kind) {
        case BayKind::Pump: return o.addComponent<kerbside::ParkingControllerPump>();
        case BayKind::Service: return o.addComponent<kerbside::ParkingControllerService>();
        case BayKind::BusStop: break;
    }
    return o.addComponent<kerbside::ParkingController>();
}

kb::MaterialPtr bayPaint() {
    static kb::MaterialPtr material = [] {
        auto m = std::make_shared<kb::Material>("BayLines");
        m->mainTexture = kb::textures::bayLines(kb::Color::clear(), kb::Color::rgb8(250, 214, 60));
        m->shading = kb::ShadingMode::Transparent;
        return m;
    }();
    return material;
}

}  // namespace

BuiltBay buildBay(kb::Runtime& rt, const StopSite& stop, const BayOptions& options, kb::Transform* parent) {
    BuiltBay built;
    // The corners every bus model covers: the shortest and narrowest body.
    float length = options.buses.empty() ? BusFootprint{}.length : options.buses.front().length;
    float width = options.buses.empty() ? BusFootprint{}.width : options.buses.front().width;
    for (const auto& b : options.buses) {
        length = std::min(length, b.length);
        width = std::min(width, b.width);
    }
    const float s = options.tolerance;

    kb::GameObject& root = rt.createObject(options.name, parent);
    root.transform().setPosition(stop.bayCentre);
    root.transform().setRotation(kb::eulerToQuat({0, stop.heading, 0}));
    built.root = &root;

    auto& volume = root.addComponent<kb::BoxCollider>(
        kb::Vec3{0, kVolumeHeight * 0.5f, 0},
        kb::Vec3{std::max(stop.bayWidth, width) + kVolumeMarginWidth, kVolumeHeight, length + 2 * s + kVolumeMarginLength});
    volume.setTrigger(true);
    kerbside::ParkingBay& bay = addBayComponent(root, options.kind);
    built.bay = &bay;

    // Corner markers: a body within the tolerance of the ideal pose reaches
    // into all four; one that stands off by more misses a pair.
    const kb::Vec3 corners[] = {{-width / 2, 0, length / 2}, {width / 2, 0, length / 2},
                                {-width / 2, 0, -length / 2}, {width / 2, 0, -length / 2}};
    const char* names[] = {"MarkerFrontLeft", "MarkerFrontRight", "MarkerRearLeft", "MarkerRearRight"};
    for (int i = 0; i < 4; ++i) {
        kb::GameObject& m = rt.createObject(names[i], &root.transform());
        m.transform().setLocalPosition(corners[i]);
        auto& box = m.addComponent<kb::BoxCollider>(kb::Vec3{0, kBayMarkerHeight * 0.5f, 0},
                                                    kb::Vec3{2 * s, kBayMarkerHeight, 2 * s});
        box.setTrigger(true);
        bay.parking.push_back(&m.addComponent<kerbside::PerfectParking>());
        built.markers.push_back(&m);
    }

    // Stop marks: where each model's origin goes so its body centres on the bay.
    for (size_t i = 0; i < options.buses.size(); ++i) {
        const BusFootprint& b = options.buses[i];
        kb::GameObject& mark = rt.createObject("StopMark" + std::to_string(i), &root.transform());
        mark.transform().setLocalPosition({0, b.restHeight, -b.centreZ});
        bay.VehicleStopPosition.push_back(&mark);
        built.stopMarks.push_back(&mark);
    }

    // The bay camera looks back along the kerb from ahead of the bus, at its
    // front door and the people at the stop. It is the bay's sibling, not its
    // child: a bus-stop bay deactivates itself on completion, right after it
    // switched its camera on. It glides down to that view from higher up and
    // further ahead.
    kb::GameObject& pose = rt.createObject(options.name + "CameraPose", parent);
    pose.transform().setPosition(root.transform().transformPoint({5.5f, 4.5f, length * 0.5f + 7.f}));
    pose.transform().lookAt(root.transform().transformPoint({1.f, 1.f, length * 0.1f}));
    kb::GameObject& cam = rt.createObject(options.name + "Camera", parent);
    cam.transform().setPosition(root.transform().transformPoint({9.f, 12.f, length * 0.5f + 18.f}));
    cam.transform().lookAt(root.transform().transformPoint({1.f, 1.f, length * 0.1f}));
    cam.addComponent<kb::Camera>().depth = 1.f;
    auto& glide = cam.addComponent<kerbside::CamMovement>();
    glide.newTransform = pose;
    glide.speed = 1.5f;
    cam.setActive(false);
    bay.ParkingCamera = &cam;
    built.camera = &cam;

    // Painted lines: the outline of the room the bus may use.
    kb::GameObject& lines = rt.createObject("BayLines", &root.transform());
    lines.transform().setLocalPosition({0, kPaintLift, 0});
    lines.addComponent<kb::MeshRenderer>(kb::primitives::plane({width + 2 * s + 0.3f, length + 2 * s + 0.3f}), bayPaint())
        .castShadows = false;

    root.setActive(false);
    return built;
}

}  // namespace content
