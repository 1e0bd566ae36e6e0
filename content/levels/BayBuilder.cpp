#include "content/levels/BayBuilder.h"

#include <algorithm>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "level/CamMovement.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/ProceduralTextures.h"
#include "stations/ParkingController.h"
#include "stations/ParkingControllerPump.h"
#include "stations/MarkerLamp.h"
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

/// The corner spots: amber until touched, green once the bus reaches them.
/// Unlit, so they read the same in shade, at night and in the rain.
const kb::MaterialPtr& markerIdle() {
    static const kb::MaterialPtr m = [] {
        auto mat = std::make_shared<kb::Material>("BayMarkerIdle", kb::Color::rgb8(255, 160, 30));
        mat->shading = kb::ShadingMode::Unlit;
        return mat;
    }();
    return m;
}

const kb::MaterialPtr& markerLit() {
    static const kb::MaterialPtr m = [] {
        auto mat = std::make_shared<kb::Material>("BayMarkerLit", kb::Color::rgb8(70, 240, 100));
        mat->shading = kb::ShadingMode::Unlit;
        return mat;
    }();
    return m;
}

/// The outline drawn over the painted lines as geometry: a texture's thin
/// lines vanish at a grazing angle, strips stay at least a pixel wide, so the
/// bay reads from the chase view well before the bus reaches it.
const kb::MaterialPtr& outlinePaint() {
    static const kb::MaterialPtr m = [] {
        auto mat = std::make_shared<kb::Material>("BayOutline", kb::Color::rgb8(255, 222, 64));
        mat->shading = kb::ShadingMode::Unlit;
        return mat;
    }();
    return m;
}

/// Both sides and the front bar of a bay painted over `size` (x across, y along),
/// where the bay-lines texture puts them; the back stays open, as the bus drives in.
kb::MeshPtr outlineMesh(kb::Vec2 size) {
    constexpr float kStrip = 0.3f;
    auto mesh = std::make_shared<kb::Mesh>();
    mesh->name = "Bay Outline";
    const float sideX = size.x * (0.5f - 0.065f), length = size.y * 0.96f;
    for (float side : {-1.f, 1.f})
        kb::primitives::append(*mesh, *kb::primitives::plane({kStrip, length}),
                               glm::translate(glm::mat4(1.f), kb::Vec3(side * sideX, 0, -size.y * 0.5f + length * 0.5f)));
    kb::primitives::append(*mesh, *kb::primitives::plane({2 * sideX + kStrip, kStrip}),
                           glm::translate(glm::mat4(1.f), kb::Vec3(0, 0, size.y * (0.935f - 0.5f))));
    return mesh;
}

}  // namespace

BuiltBay buildBay(kb::Runtime& rt, const StopSite& stop, const BayOptions& options, kb::Transform* parent) {
    BuiltBay built;
    // The corners of the bus being driven; without one, those every model
    // covers: the shortest and narrowest body.
    float length = options.buses.empty() ? BusFootprint{}.length : options.buses.front().length;
    float width = options.buses.empty() ? BusFootprint{}.width : options.buses.front().width;
    for (const auto& b : options.buses) {
        length = std::min(length, b.length);
        width = std::min(width, b.width);
    }
    if (options.drivenBus >= 0 && options.drivenBus < static_cast<int>(options.buses.size())) {
        length = options.buses[options.drivenBus].length;
        width = options.buses[options.drivenBus].width;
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
        auto& marker = m.addComponent<kerbside::PerfectParking>();
        bay.parking.push_back(&marker);
        built.markers.push_back(&m);
        // Its spot on the road, half outside the bus's outline so the driver sees it light.
        kb::GameObject& spot = rt.createObject("Spot", &m.transform());
        // A low stud rather than paint: its top stays above the bus's soft
        // shadow (which lies up to about 6 cm over the road), so the colour
        // reads undimmed right beside the body.
        spot.transform().setLocalPosition({0, kPaintLift + 0.045f, 0});
        auto& spotRenderer = spot.addComponent<kb::MeshRenderer>(kb::primitives::cylinder(std::min(s, 0.5f), 0.09f, 20), markerIdle());
        spotRenderer.castShadows = false;
        auto& lamp = spot.addComponent<kerbside::MarkerLamp>();
        lamp.marker = marker;
        lamp.spot = spotRenderer;
        lamp.idle = markerIdle();
        lamp.lit = markerLit();
    }

    // Stop marks: where each model's origin goes so its body centres on the bay.
    for (size_t i = 0; i < options.buses.size(); ++i) {
        const BusFootprint& b = options.buses[i];
        kb::GameObject& mark = rt.createObject("StopMark" + std::to_string(i), &root.transform());
        mark.transform().setLocalPosition({0, b.restHeight, -b.centreZ});
        bay.VehicleStopPosition.push_back(&mark);
        built.stopMarks.push_back(&mark);
    }

    // The bay camera looks at the door side of the bus from the pavement ahead
    // of it, so the doors and the passengers walking in are in view. It is the
    // bay's sibling, not its child: a bus-stop bay deactivates itself on
    // completion, right after it switched its camera on.
    // It glides down to its view from higher up and further ahead.
    const kb::Vec3 doorSide{width * 0.5f, 1.2f, length * 0.1f};
    kb::GameObject& pose = rt.createObject(options.name + "CameraPose", parent);
    pose.transform().setPosition(root.transform().transformPoint({5.5f, 3.4f, length * 0.5f + 6.f}));
    pose.transform().lookAt(root.transform().transformPoint(doorSide));
    kb::GameObject& cam = rt.createObject(options.name + "Camera", parent);
    cam.transform().setPosition(root.transform().transformPoint({8.f, 10.f, length * 0.5f + 18.f}));
    cam.transform().lookAt(root.transform().transformPoint(doorSide));
    cam.addComponent<kb::Camera>().depth = 1.f;
    // Only a bus stop's camera glides: pump and service stations place their
    // own views, and the service worker puts its camera back when it resets.
    if (options.kind == BayKind::BusStop) {
        auto& glide = cam.addComponent<kerbside::CamMovement>();
        glide.newTransform = pose;
        glide.speed = 1.5f;
    }
    cam.setActive(false);
    bay.ParkingCamera = &cam;
    built.camera = &cam;

    // Painted lines: the outline of the room the bus may use.
    kb::GameObject& lines = rt.createObject("BayLines", &root.transform());
    lines.transform().setLocalPosition({0, kPaintLift, 0});
    const kb::Vec2 painted{width + 2 * s + 0.3f, length + 2 * s + 0.3f};
    lines.addComponent<kb::MeshRenderer>(kb::primitives::plane(painted), bayPaint()).castShadows = false;
    kb::GameObject& outline = rt.createObject("BayOutline", &root.transform());
    outline.transform().setLocalPosition({0, kPaintLift + 0.004f, 0});
    outline.addComponent<kb::MeshRenderer>(outlineMesh(painted), outlinePaint()).castShadows = false;

    root.setActive(false);
    return built;
}

}  // namespace content
