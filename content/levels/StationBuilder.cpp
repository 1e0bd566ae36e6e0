/*
 * Builds the roadside objects of a level under its root: pump and service bays at city stops, and
 * puncture zones, booms and bollards where the hazards are placed. buildStations gets each bay
 * from buildBay and adds a pump island, or a workshop with a worker, then moves the bay's camera;
 * buildRoadFurniture sends each hazard to its builder. The scenery is made of primitive meshes.
 * Behaviour comes from kerbside components, whose fields are wired to the new objects here, and
 * from animator controllers switched by bool parameters. Local +z is the direction of travel and
 * +x the kerb side throughout.
 */
#include "content/levels/StationBuilder.h"

#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "stations/Barriers.h"
#include "stations/ParkingControllerService.h"
#include "stations/ServiceCamOff.h"
#include "stations/TyrePuncturCam.h"
#include "stations/agentMove.h"
#include "stations/pollDown.h"
#include "stations/pollUpDown.h"
#include "stations/typrPunctureScript.h"

namespace content {

namespace {

// Boom barriers: the boom spans the lane from a post on the kerb side.
constexpr float kBoomLength = 4.6f;
// Height of the hinge above the road, and so of the closed boom's centre line.
constexpr float kBoomHeight = 1.05f;
constexpr float kBoomLift = 1.2f;       // seconds to rise or fall
constexpr float kBoomWatch = 12.f;      // metres of road in front of the boom that open it
constexpr float kBoomClear = 14.f;      // metres behind it, so a whole bus is still inside
// Bollards: two across the lane; the sinking trigger this far before them,
// the raising one this far after.
constexpr float kBollardHeight = 0.9f;
// More than the bollard's height of 0.9, so the top of a sunk one ends 0.2 m under the road.
constexpr float kBollardTravel = 1.1f;  // sunk below the road surface
constexpr float kBollardMove = 0.8f;
constexpr float kBollardSinkAhead = 14.f;
constexpr float kBollardRaiseAfter = 16.f;

// Makes a new material on each call. Shapes share one only when the caller keeps the pointer and
// passes it again.
kb::MaterialPtr paint(const std::string& name, const kb::Color& c) { return std::make_shared<kb::Material>(name, c); }

// Adds a mesh at a position local to the parent, and no collider. Callers that need one add it to
// the object returned.
kb::GameObject& shape(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const kb::Vec3& at,
                      kb::MeshPtr mesh, const kb::MaterialPtr& mat) {
    kb::GameObject& o = rt.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    o.addComponent<kb::MeshRenderer>(std::move(mesh), mat);
    return o;
}

// The position and heading are set in world space, as the level file gives them, unlike in
// shape(). Parts added below the object can then use the lane's own axes.
kb::GameObject& placed(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const kb::Vec3& position,
                       float heading) {
    kb::GameObject& o = rt.createObject(name, &parent);
    o.transform().setPosition(position);
    o.transform().setRotation(kb::eulerToQuat({0, heading, 0}));
    return o;
}

// The centre and size are in the object's own space, so the box turns with its heading.
kb::BoxCollider& trigger(kb::GameObject& o, const kb::Vec3& centre, const kb::Vec3& size) {
    auto& box = o.addComponent<kb::BoxCollider>(centre, size);
    box.setTrigger(true);
    return box;
}

/// The boom: "Open" lifts it, "Close" (or "Open" cleared, for a gate) drops it.
kb::AnimatorControllerPtr boomController(bool withClose) {
    // Barriers and gates differ in their parameters and closing rules, so a controller is made for
    // each boom instead of one being shared.
    auto c = std::make_shared<kb::AnimatorController>(withClose ? "BoomBarrier" : "Gate");
    c->addBool("Open");
    if (withClose) c->addBool("Close");
    kb::StatePose up, down;
    up.fromEuler = kb::Vec3(0, 0, 0);
    // The arm reaches from the hinge towards -x, so a negative turn about z lifts its tip. The arm
    // is 5 m long, and at 80 degrees its tip is about 4.9 m above the hinge.
    up.toEuler = kb::Vec3(0, 0, -80);
    down.fromEuler = kb::Vec3(0, 0, -80);
    down.toEuler = kb::Vec3(0, 0, 0);
    kb::StatePose shut, open;
    // The two resting states start and end on the same pose, so the boom holds still in them
    // however long they last.
    shut.fromEuler = shut.toEuler = kb::Vec3(0, 0, 0);
    open.fromEuler = open.toEuler = kb::Vec3(0, 0, -80);
    c->addState("Closed", 1.f, true).pose = shut;
    c->addState("Opening", kBoomLift, false).pose = up;
    c->addState(kBoomOpenState, 1.f, true).pose = open;
    c->addState("Closing", kBoomLift, false).pose = down;
    c->addTransition("Closed", "Opening").ifTrue("Open");
    // Leaves once the state has played to its end, which is after kBoomLift seconds.
    c->addTransition("Opening", kBoomOpenState).exitTime(1.f);
    if (withClose) {
        c->addTransition(kBoomOpenState, "Closing").ifTrue("Close");
        // Closing may also begin while the boom is still rising, so it need not reach the top
        // first.
        c->addTransition("Opening", "Closing").ifTrue("Close");
    } else {
        c->addTransition(kBoomOpenState, "Closing").ifFalse("Open");
        c->addTransition("Opening", "Closing").ifFalse("Open");
    }
    // A falling boom goes up again if "Open" is set, for example when another vehicle arrives
    // before it is down.
    c->addTransition("Closing", "Opening").ifTrue("Open");
    c->addTransition("Closing", "Closed").exitTime(1.f);
    return c;
}

/// A bollard: "open" sinks it into the road, "close" raises it.
kb::AnimatorControllerPtr bollardController() {
    // Made on the first call and shared by every bollard. Each pole has its own Animator, but a
    // change to this controller would reach them all.
    static const kb::AnimatorControllerPtr shared = [] {
        auto c = std::make_shared<kb::AnimatorController>("Bollard");
        c->addBool("open").addBool("close");
        // These positions are local to the pole's parent. They work only because each pole sits at
        // the origin of a holder that carries its place in the lane.
        const kb::Vec3 top{0, 0, 0}, sunk{0, -kBollardTravel, 0};
        kb::StatePose up, down, sinking, rising;
        up.fromPosition = up.toPosition = top;
        down.fromPosition = down.toPosition = sunk;
        sinking.fromPosition = top;
        sinking.toPosition = sunk;
        rising.fromPosition = sunk;
        rising.toPosition = top;
        c->addState("Up", 1.f, true).pose = up;
        c->addState("Sinking", kBollardMove, false).pose = sinking;
        c->addState(kBollardDownState, 1.f, true).pose = down;
        c->addState("Rising", kBollardMove, false).pose = rising;
        c->addTransition("Up", "Sinking").ifTrue("open");
        c->addTransition("Sinking", kBollardDownState).exitTime(1.f);
        c->addTransition(kBollardDownState, "Rising").ifTrue("close");
        c->addTransition("Rising", "Up").exitTime(1.f);
        // A bollard on its way up can turn back, but one on its way down cannot: "close" is looked
        // at only once it has reached the bottom.
        c->addTransition("Rising", "Sinking").ifTrue("open");
        return c;
    }();
    return shared;
}

/// The worker: walks while "walk" is set, works on the wheel while "work" is.
kb::AnimatorControllerPtr workerController() {
    // Shared by all workers in the same way as the bollards' controller.
    static const kb::AnimatorControllerPtr shared = [] {
        auto c = std::make_shared<kb::AnimatorController>("ServiceWorker");
        c->addBool("walk").addBool("work");
        // No poses are set on these states; they give the Animator names and lengths to run
        // through.
        c->addState("Idle", 1.f, true);
        c->addState("Walking", 0.8f, true);
        c->addState(kerbside::agentMove::kWorkingState, 1.5f, true);
        // "work" takes priority. It alone leads into the working state, and every other transition
        // asks for it to be false, so a worker with both flags set works instead of walking.
        for (const char* from : {"Idle", "Walking"}) c->addTransition(from, kerbside::agentMove::kWorkingState).ifTrue("work");
        c->addTransition("Idle", "Walking").ifTrue("walk").ifFalse("work");
        c->addTransition(kerbside::agentMove::kWorkingState, "Walking").ifTrue("walk").ifFalse("work");
        c->addTransition("Walking", "Idle").ifFalse("walk").ifFalse("work");
        c->addTransition(kerbside::agentMove::kWorkingState, "Idle").ifFalse("walk").ifFalse("work");
        return c;
    }();
    return shared;
}

// The worker's figure: overalls, a cap and a toolbox; a swinging arm shows the work.
kb::GameObject& buildWorker(kb::Runtime& rt, kb::Transform& parent) {
    // The root stands at ground level and the parts are placed above it, so moving the worker
    // means placing its feet.
    kb::GameObject& w = rt.createObject("ServiceWorker", &parent);
    auto overalls = paint("WorkerOveralls", kb::Color::rgb8(235, 120, 30));
    auto skin = paint("WorkerSkin", kb::Color::rgb8(214, 170, 130));
    auto cap = paint("WorkerCap", kb::Color::rgb8(30, 70, 160));
    shape(rt, w.transform(), "Body", {0, 0.85f, 0}, kb::primitives::capsule(0.24f, 1.2f, 12, 4), overalls);
    shape(rt, w.transform(), "Head", {0, 1.62f, 0}, kb::primitives::sphere(0.16f, 12, 8), skin);
    shape(rt, w.transform(), "Cap", {0, 1.74f, 0.04f}, kb::primitives::cylinder(0.17f, 0.08f, 12), cap);
    shape(rt, w.transform(), "Toolbox", {0.32f, 0.45f, 0}, kb::primitives::box({0.18f, 0.2f, 0.4f}),
          paint("Toolbox", kb::Color::rgb8(190, 30, 30)));
    // The Animator goes on the root, the same object that buildServiceStation gives its agentMove.
    w.addComponent<kb::Animator>(workerController());
    return w;
}

// Everything is placed in the bay's own space, with length along the bus and width across it. The
// island stands outside the bus's width, while the canopy reaches over the bay.
void buildPumpIsland(kb::Runtime& rt, kb::Transform& bay, float length, float width) {
    auto red = paint("PumpRed", kb::Color::rgb8(200, 40, 36));
    auto white = paint("PumpWhite", kb::Color::rgb8(235, 235, 230));
    auto roof = paint("PumpCanopy", kb::Color::rgb8(210, 210, 215));
    const float kerb = width * 0.5f + 1.6f;  // on the pavement beside the bay
    shape(rt, bay, "PumpIsland", {kerb, 0.2f, 0}, kb::primitives::box({1.2f, 0.4f, 4.f}), white);
    shape(rt, bay, "Pump", {kerb, 1.2f, 0.8f}, kb::primitives::box({0.7f, 1.6f, 0.9f}), red);
    // The pump's road-side face is 0.35 from its centre, so at 0.36 the thin display sits on that
    // face and stands out by 0.03.
    shape(rt, bay, "PumpDisplay", {kerb - 0.36f, 1.55f, 0.8f}, kb::primitives::box({0.04f, 0.4f, 0.6f}),
          paint("PumpDisplay", kb::Color::rgb8(30, 40, 50)));
    shape(rt, bay, "PumpHose", {kerb - 0.4f, 1.0f, 0.3f}, kb::primitives::cylinder(0.05f, 1.0f, 6),
          paint("Hose", kb::Color::rgb8(20, 20, 20)));
    // Posts 5.2 m high centred at 2.6 stand on the ground and end where the canopy begins, since
    // 5.35 less half of 0.3 is 5.2.
    for (float z : {-length * 0.35f, length * 0.35f})
        shape(rt, bay, "CanopyPost", {kerb + 0.3f, 2.6f, z}, kb::primitives::cylinder(0.15f, 5.2f, 10), white);
    shape(rt, bay, "Canopy", {0.5f, 5.35f, 0}, kb::primitives::box({width + 4.f, 0.3f, length * 0.9f}), roof);
    // Slightly larger than the canopy on both sides and directly below it, so it shows as an edge
    // all round.
    shape(rt, bay, "CanopyBand", {0.5f, 5.05f, 0}, kb::primitives::box({width + 4.1f, 0.3f, length * 0.92f}), red);
}

// Laid out like the pump island, in bay space with its posts on the kerb side. The posts end at
// 5.6 m, which is the underside of the roof.
void buildWorkshop(kb::Runtime& rt, kb::Transform& bay, float length, float width) {
    auto blue = paint("WorkshopBlue", kb::Color::rgb8(40, 90, 170));
    auto grey = paint("WorkshopGrey", kb::Color::rgb8(120, 124, 130));
    auto stripe = paint("WorkshopStripe", kb::Color::rgb8(250, 210, 40));
    const float kerb = width * 0.5f + 1.8f;
    for (float z : {-length * 0.4f, length * 0.4f})
        shape(rt, bay, "WorkshopPost", {kerb, 2.8f, z}, kb::primitives::box({0.4f, 5.6f, 0.4f}), grey);
    shape(rt, bay, "WorkshopRoof", {0.8f, 5.75f, 0}, kb::primitives::box({width + 4.4f, 0.3f, length * 0.95f}), blue);
    shape(rt, bay, "WorkshopSign", {kerb, 4.6f, 0}, kb::primitives::box({0.2f, 1.0f, 4.f}), stripe);
    // Half the stack's 1 m height puts its foot on the ground.
    shape(rt, bay, "TyreStack", {kerb - 0.6f, 0.5f, -length * 0.3f}, kb::primitives::cylinder(0.45f, 1.0f, 14),
          paint("Tyres", kb::Color::rgb8(25, 25, 27)));
}

// Adds the workshop, the worker and the camera view to a bay that buildBay has already made. The
// markers come first, because the worker takes its pose and its targets from them.
void buildServiceStation(kb::Runtime& rt, const BuiltBay& bay, const BayOptions& options, kb::Transform& levelRoot) {
    // The cast is unchecked, so the bay must have been built with BayKind::Service, as
    // buildStations does.
    auto* service = static_cast<kerbside::ParkingControllerService*>(bay.bay);
    kb::Transform& t = bay.root->transform();
    // Room for the largest bus: the worker starts clear of any of them.
    float length = BusFootprint{}.length, width = BusFootprint{}.width;
    for (const auto& b : options.buses) length = std::max(length, b.length), width = std::max(width, b.width);
    buildWorkshop(rt, t, length, width);

    // The worker waits on the road side ahead of the bus and walks to its front-left wheel.
    kb::GameObject& start = rt.createObject("WorkerStart", &t);
    // The minus sign puts it on the road side. For a bus 12 m long and 2.5 m wide this is x =
    // -3.45 and z = 9, which is 3 m ahead of the nose.
    start.transform().setLocalPosition({-(width * 0.5f + 2.2f), 0.f, length * 0.5f + 3.f});
    start.transform().setLocalEulerAngles({0, 200, 0});
    kb::GameObject& back = rt.createObject("WorkerReturn", &t);
    // Further out and 2 m further ahead than the start, so the worker ends up clear of the place
    // where he began.
    back.transform().setLocalPosition({-(width * 0.5f + 2.6f), 0.f, length * 0.5f + 5.f});
    kb::GameObject& camPose = rt.createObject("ServiceCameraPose", &levelRoot);
    camPose.transform().setPositionAndRotation(bay.camera->transform().position(), bay.camera->transform().rotation());

    kb::GameObject& worker = buildWorker(rt, levelRoot);
    // World values are copied because the worker hangs under the level root while the start marker
    // hangs under the bay.
    worker.transform().setPositionAndRotation(start.transform().position(), start.transform().rotation());
    auto& walk = worker.addComponent<kerbside::agentMove>();
    walk.StartPos = start;
    walk.returnPos = back;
    walk.camResetPos = camPose;
    walk.camService = bay.camera;
    walk.setEnabled(false);  // the bay switches it on when it has parked a bus
    // The bay's controller needs this handle to reach the worker it is to switch on.
    service->worker = worker;

    // The service view ends itself if the worker comes up to the camera.
    auto& off = bay.camera->addComponent<kerbside::ServiceCamOff>();
    off.worker = worker;
    off.serviceCam = bay.camera;
    // A closer, lower view of the wheel side than a bus stop's camera.
    bay.camera->transform().setPosition(t.transformPoint({-(width * 0.5f + 7.f), 3.2f, length * 0.5f + 9.f}));
    bay.camera->transform().lookAt(t.transformPoint({-width * 0.5f, 0.8f, length * 0.25f}));
    // Copied again because the camera has just been moved; the pose taken when the marker was
    // created is the one from before. Any later change to the camera's place must come before this
    // line.
    camPose.transform().setPositionAndRotation(bay.camera->transform().position(), bay.camera->transform().rotation());
}

// Builds the trigger with its script, the burst sound, the debris and a close-up camera, and gives
// the script its handles to the sound and the camera.
void buildPunctureZone(kb::Runtime& rt, const LevelHazard& h, int i, kb::Transform& root) {
    kb::GameObject& zone = placed(rt, root, "PunctureZone" + std::to_string(i), h.position, h.heading);
    // Raised by half its height so that the box stands on the road: a height of 2 puts the centre
    // at 1.
    trigger(zone, {0, h.size.y * 0.5f, 0}, h.size);
    auto& punct = zone.addComponent<kerbside::typrPunctureScript>();
    auto& audio = zone.addComponent<kb::AudioSource>();
    audio.clip = kb::sounds::tyreBurst();
    // Keeps the burst from sounding as soon as the level starts.
    audio.playOnAwake = false;
    punct.tyreBurstAudio = audio;
    // Broken glass and nails across the lane.
    auto glass = paint("Glass shards", kb::Color::rgb8(150, 210, 200));
    auto nails = paint("Nails", kb::Color::rgb8(90, 90, 95));
    for (int k = 0; k < 14; ++k) {
        // Lays two rows of seven. k % 7 - 3 runs from -3 to 3 across the lane, and the
        // whole-number k / 7 picks the row. In a zone 4 m by 4 m, k = 0 lands at (-1.5, -0.9) and
        // k = 13 at (1.5, 1.1); the k % 3 term breaks up the straight rows.
        const float x = (k % 7 - 3) * h.size.x / 8.f, z = (k / 7 - 0.5f) * h.size.z * 0.45f + (k % 3) * 0.2f;
        shape(rt, zone.transform(), "Shard", {x, 0.03f, z}, kb::primitives::box({0.35f, 0.05f, 0.2f}),
              k % 2 ? glass : nails)
            .transform()
            .setLocalEulerAngles({0, k * 37.f, 0});
    }
    // The close-up of the wheel: over the road beside the zone.
    kb::GameObject& cam = rt.createObject("PunctureCamera" + std::to_string(i), &zone.transform());
    cam.setTag("PumpCam");
    // Stands 3 m beyond the zone's far edge and looks back at its centre, so a longer zone pushes
    // the camera further on.
    cam.transform().setLocalPosition({-4.5f, 1.6f, h.size.z * 0.5f + 3.f});
    cam.transform().lookAt(zone.transform().transformPoint({0, 0.5f, 0}));
    auto& lens = cam.addComponent<kb::Camera>();
    lens.depth = 2.f;
    lens.fieldOfView = 50.f;
    lens.setEnabled(false);
    cam.addComponent<kerbside::TyrePuncturCam>().speed = 0.1f;
    // The lens is disabled and the object inactive as well, so showing this view takes both being
    // switched on.
    cam.setActive(false);
    punct.camera = cam;
}

// withClose chooses a barrier, which has the "Close" parameter, or a gate, which follows "Open"
// alone. The same choice selects the script on the trigger, and the two must stay matched.
void buildBoom(kb::Runtime& rt, const LevelHazard& h, int i, kb::Transform& root, bool withClose) {
    kb::GameObject& site = placed(rt, root, (withClose ? "Barrier" : "Gate") + std::to_string(i), h.position, h.heading);
    auto yellow = paint("BoomYellow", kb::Color::rgb8(245, 200, 30));
    auto red = paint("BoomRed", kb::Color::rgb8(210, 40, 40));
    auto grey = paint("BoomPost", kb::Color::rgb8(90, 92, 96));
    // Half the boom plus 0.3 puts the post at x = 2.6, just outside the 4.6 m that the boom spans.
    const float post = kBoomLength * 0.5f + 0.3f;  // on the kerb side of the lane
    shape(rt, site.transform(), "Post", {post, 0.6f, 0}, kb::primitives::box({0.45f, 1.2f, 0.45f}), grey);

    // The boom turns about its hinge at the post; its collider turns with it.
    kb::GameObject& hinge = rt.createObject("Boom", &site.transform());
    hinge.transform().setLocalPosition({post, kBoomHeight, 0});
    // The arm is 5 m long and centred 2.5 m from the hinge, so one end lies exactly on the hinge
    // and the other reaches x = -2.4 in the site's space.
    kb::GameObject& arm = shape(rt, hinge.transform(), "Arm", {-kBoomLength * 0.5f - 0.2f, 0, 0},
                                kb::primitives::box({kBoomLength + 0.4f, 0.14f, 0.14f}), yellow);
    // The stripes are children of the arm, so they swing with it. They are a little thicker than
    // the arm, or they would be hidden inside it.
    for (int s = 0; s < 3; ++s)
        shape(rt, arm.transform(), "Stripe", {-kBoomLength * 0.35f + s * kBoomLength * 0.35f, 0, 0},
              kb::primitives::box({0.4f, 0.15f, 0.15f}), red);
    // Deeper along the road than the visible arm, 0.3 against 0.14.
    arm.addComponent<kb::BoxCollider>(kb::Vec3{0}, kb::Vec3{kBoomLength + 0.4f, 0.14f, 0.3f});
    // The Animator sits on the hinge because the poses are rotations about that object's origin;
    // on the arm they would turn it about its middle.
    hinge.addComponent<kb::Animator>(boomController(withClose));

    // What opens it: anything in the lane in front of the boom or still passing under it.
    kb::GameObject& watch = rt.createObject("BoomTrigger", &site.transform());
    // The box is 12 + 14 = 26 m deep and its centre is moved to z = 1, so it runs from 12 m before
    // the boom to 14 m behind it.
    const float depth = kBoomWatch + kBoomClear;
    trigger(watch, {0, 1.5f, (kBoomClear - kBoomWatch) * 0.5f}, {kBoomLength, 3.f, depth});
    // BarrierController and barrierController are two different classes whose names differ only in
    // the first letter. The capital one belongs to the barrier, the other to the gate.
    if (withClose) watch.addComponent<kerbside::BarrierController>().Barrier = hinge;
    else watch.addComponent<kerbside::barrierController>().Barrier = hinge;
}

// Builds two poles and two separate triggers, one before them that sinks them and one after them
// that raises them.
void buildBollards(kb::Runtime& rt, const LevelHazard& h, int i, kb::Transform& root) {
    kb::GameObject& site = placed(rt, root, "Bollards" + std::to_string(i), h.position, h.heading);
    auto steel = paint("BollardSteel", kb::Color::rgb8(70, 72, 78));
    auto band = paint("BollardBand", kb::Color::rgb8(240, 240, 240));
    kb::GameObject* poles[2] = {};
    for (int k = 0; k < 2; ++k) {
        kb::GameObject& holder = rt.createObject("BollardWell" + std::to_string(k), &site.transform());
        // The holder keeps the pole's place in the lane. The Animator writes the pole's own local
        // position, so without a holder both poles would be drawn to the middle of the site.
        holder.transform().setLocalPosition({k == 0 ? -1.1f : 1.1f, 0, 0});
        kb::GameObject& pole = rt.createObject("Bollard", &holder.transform());
        shape(rt, pole.transform(), "Column", {0, kBollardHeight * 0.5f, 0},
              kb::primitives::cylinder(0.14f, kBollardHeight, 12), steel);
        shape(rt, pole.transform(), "Band", {0, kBollardHeight - 0.15f, 0}, kb::primitives::cylinder(0.15f, 0.1f, 12), band);
        // The collider is on the animated pole, so it goes down with it and the lane opens for
        // real, not just in looks.
        pole.addComponent<kb::BoxCollider>(kb::Vec3{0, kBollardHeight * 0.5f, 0}, kb::Vec3{0.3f, kBollardHeight, 0.3f});
        pole.addComponent<kb::Animator>(bollardController());
        poles[k] = &pole;
    }
    // Sinks each bollard as the bus comes up to them; raises both behind it.
    kb::GameObject& sink = rt.createObject("BollardsSink", &site.transform());
    // A box 2 m deep centred 14 m before the poles, so it is met between 15 m and 13 m away. With
    // 0.8 s needed to sink, that distance is the time the bus gives them.
    trigger(sink, {0, 1.5f, -kBollardSinkAhead}, {4.f, 3.f, 2.f});
    // pollUpDown handles a single pole, so the trigger carries one for each. pollDown, further on,
    // takes both poles in one component.
    for (auto* pole : poles) sink.addComponent<kerbside::pollUpDown>().pole = pole;
    kb::GameObject& raise = rt.createObject("BollardsRaise", &site.transform());
    trigger(raise, {0, 1.5f, kBollardRaiseAfter}, {4.f, 3.f, 2.f});
    auto& down = raise.addComponent<kerbside::pollDown>();
    down.pole1 = poles[0];
    down.pole2 = poles[1];
}

}  // namespace

// Builds each station on a copy of the caller's bay options, so the kind and name set for one do
// not carry over to the next, while the bus list is the same for all.
void buildStations(kb::Runtime& rt, const LevelData& level, const CityMap& city, const BayOptions& bayTemplate,
                   kb::Transform& levelRoot) {
    for (size_t i = 0; i < level.stations.size(); ++i) {
        const LevelStation& st = level.stations[i];
        const StopSite* stop = city.stop(st.stop);
        // loadLevels and parseLevels already refuse unknown stops, so this concerns records made
        // in some other way. The station is logged and left out, and the rest are still built.
        if (!stop) {
            kb::logError("station at unknown stop '" + st.stop + "' skipped");
            continue;
        }
        BayOptions options = bayTemplate;
        const bool pump = st.kind == LevelStation::Kind::Pump;
        options.kind = pump ? BayKind::Pump : BayKind::Service;
        // The index in the list keeps the names apart: a pump in second place is "PumpBay1",
        // whatever the first station is.
        options.name = (pump ? "PumpBay" : "ServiceBay") + std::to_string(i);
        BuiltBay bay = buildBay(rt, *stop, options, &levelRoot);
        if (pump) {
            float length = BusFootprint{}.length, width = BusFootprint{}.width;
            // Sized for the largest bus, as in buildServiceStation, so the canopy posts and the
            // camera suit every model.
            for (const auto& b : options.buses) length = std::max(length, b.length), width = std::max(width, b.width);
            kb::Transform& t = bay.root->transform();
            buildPumpIsland(rt, t, length, width);
            // The puncture zone's close-up camera has this tag too, so a search by tag can find
            // either of them.
            bay.camera->setTag("PumpCam");
            // From ahead on the road side: the bus's nose, the pump and the canopy.
            bay.camera->transform().setPosition(t.transformPoint({-(width * 0.5f + 8.f), 3.4f, length * 0.5f + 9.f}));
            // With a bus 12 m by 2.5 m the camera stands at (-9.25, 3.4, 15) in bay space and
            // looks at the kerb-side edge of the bay's middle, (1.25, 1.6, 0).
            bay.camera->transform().lookAt(t.transformPoint({width * 0.5f, 1.6f, 0}));
        } else {
            buildServiceStation(rt, bay, options, levelRoot);
        }
        bay.root->setActive(true);  // stations stay armed for the whole level
    }
}

// The number in each name is the hazard's place in the whole list, not a count per kind, so a
// level's only gate may well be "Gate2".
void buildRoadFurniture(kb::Runtime& rt, const LevelData& level, kb::Transform& levelRoot) {
    for (size_t i = 0; i < level.hazards.size(); ++i) {
        const LevelHazard& h = level.hazards[i];
        const int n = static_cast<int>(i);
        switch (h.kind) {
            case LevelHazard::Kind::Puncture: buildPunctureZone(rt, h, n, levelRoot); break;
            case LevelHazard::Kind::Barrier: buildBoom(rt, h, n, levelRoot, true); break;
            case LevelHazard::Kind::Gate: buildBoom(rt, h, n, levelRoot, false); break;
            case LevelHazard::Kind::Bollards: buildBollards(rt, h, n, levelRoot); break;
            default: break;  // mood, fail and landslide zones: HazardBuilder
        }
    }
}

}  // namespace content
