/*
 * Drives a Rigidbody as a wheeled vehicle from stored driver inputs. While enabled it listens to
 * physics steps: before a step it makes sure a wheel rig matches the body, turns the inputs into a
 * drive command and steps the rig; afterwards it places the wheel objects from the rig's state.
 * Rest places outlive a rebuilt rig, until refreshWheels drops them. rigWheels_ maps a rig wheel's
 * index to its index in wheels and rests_, which differ once a wheel is left out.
 */
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleRig.h"

namespace kb {
namespace {

constexpr float kControllerMsToKmh = 3.6f;

// std::clamp lets NaN through, so a non-finite input is turned into 0 before it can reach the
// forces.
float clampInput(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.f; }

}  // namespace

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

const OperationTable& VehicleController::operations() const {
    static const auto table = OperationTable::of<VehicleController>({{"Reset", &VehicleController::reset}});
    return table;
}

void VehicleController::setThrottle(float t) { input_.throttle = clampInput(t, -1, 1); }
void VehicleController::setBrake(float b) { input_.brake = clampInput(b, 0, 1); }
void VehicleController::setSteering(float s) { input_.steering = clampInput(s, -1, 1); }

float VehicleController::currentSpeedKmh() const {
    const Rigidbody* rb = body_.get();
    return rb ? glm::length(rb->velocity()) * kControllerMsToKmh : 0.f;
}

float VehicleController::forwardSpeedKmh() const {
    const Rigidbody* rb = body_.get();
    return rb ? glm::dot(rb->velocity(), transform().forward()) * kControllerMsToKmh : 0.f;
}

float VehicleController::engineRpm() const {
    // The kb:: qualifier is needed because this member hides the free function of the same name.
    return kb::engineRpm(tuning, gear_, input_.throttle, forwardSpeedKmh() / kControllerMsToKmh, engineRunning);
}

bool VehicleController::wheelGrounded(int i) const {
    // i counts in wheels, not in the rig. With wheel 1 left out, rigWheels_ is {0, 2, 3} and wheel
    // 2 is rig wheel 1. A wheel outside the rig reads as not grounded.
    for (size_t r = 0; r < rigWheels_.size(); ++r)
        if (rig_ && rigWheels_[r] == static_cast<size_t>(i)) return rig_->wheel(static_cast<int>(r)).grounded;
    return false;
}

void VehicleController::reset() {
    Rigidbody* rb = body_.get();
    if (!rb) {
        logWarning("VehicleController on '" + gameObject().name() + "': reset needs a Rigidbody; nothing done");
        return;
    }
    // A kinematic body or one still moving at kResetBelowKmh or faster is left alone, and
    // resetCount_ does not change.
    if (rb->isKinematic() || currentSpeedKmh() >= kResetBelowKmh) return;
    transform().setPosition(transform().position() + Vec3(0, kResetLift, 0));
    // A tipped vehicle is set upright on its heading (lifted on its side it would
    // only land on it again); one standing on its wheels keeps its rotation.
    const Quat turn = transform().rotation();
    // The dot product is the cosine of the tilt from vertical: 1 upright, 0 on its side, -1 on its
    // roof.
    if (glm::dot(turn * kUp, kUp) < kUprightCos) {
        Vec3 forward = turn * kForward;
        forward.y = 0;
        if (glm::length(forward) < 1e-3f) forward = turn * kUp;  // nose straight up or down: its roof was ahead
        forward.y = 0;
        // normalize would divide by zero on a heading with no length, hence the fallback to no
        // rotation.
        transform().setRotation(glm::length(forward) > 1e-4f ? lookRotation(glm::normalize(forward)) : identityQuat());
    }
    rb->setVelocity(Vec3(0));
    rb->setAngularVelocity(Vec3(0));
    ++resetCount_;
}

// The next ensureRig takes the wheel objects' places at that moment as rest places. Call this with
// the wheels at full extension and straight ahead, or a compressed or steered pose becomes the new
// rest.
void VehicleController::refreshWheels() {
    rig_.reset();
    rests_.clear();
    rigWheels_.clear();
}

void VehicleController::onEnable() {
    body_ = Handle<Rigidbody>(gameObject().getComponent<Rigidbody>());
    runtime().get<PhysicsWorld>().addStepListener(*this);
    registered_ = true;
}

void VehicleController::onDisable() {
    // registered_ keeps the listener from being removed twice, as onDestroy runs this again after
    // an ordinary disable. rests_ is kept, so enabling again does not measure wheels that have
    // already moved.
    if (registered_) runtime().get<PhysicsWorld>().removeStepListener(*this);
    registered_ = false;
    rig_.reset();
}

void VehicleController::onDestroy() { onDisable(); }

// Returns true only with a rig that fits the present body. It runs before each physics step, so a
// body that is added, swapped or changed in mass is picked up there, and the usual case returns
// early at the builtFor test.
bool VehicleController::ensureRig() {
    Rigidbody* rb = body_.get();
    if (!rb || !rb->isActiveAndEnabled()) {
        rb = gameObject().getComponent<Rigidbody>();
        body_ = Handle<Rigidbody>(rb);
    }
    if (!rb) {
        if (!reportedNoBody_) logError("VehicleController on '" + gameObject().name() + "' has no Rigidbody on its object; it cannot drive");
        reportedNoBody_ = true;
        rig_.reset();
        return false;
    }
    detail::BodyRecord* record = detail::BulletScene::record(*rb);
    if (!record || !record->inWorld) {
        rig_.reset();
        return false;
    }
    if (rig_ && rig_->builtFor(record, rb->mass(), rb->centreOfMass())) return true;
    rig_.reset();

    const Transform& root = transform();
    const Vec3 rootPos = root.position();
    // Rest places are stored in the vehicle's frame without its scale; placeWheels turns them back
    // with the same position and rotation.
    const Quat rootInv = glm::inverse(root.rotation());
    if (rests_.empty()) {
        // The wheel objects' places now are their rest places (full extension, straight ahead).
        for (size_t i = 0; i < wheels.size(); ++i) {
            GameObject* w = wheels[i].wheel.get();
            if (!w || w == &gameObject() || !w->transform().isChildOf(root)) {
                if (!reportedWheels_)
                    logError("VehicleController on '" + gameObject().name() + "': wheel " + std::to_string(i) +
                             " has no object below the vehicle; left out");
                // The empty entry keeps rests_ in step with wheels, so one index serves both.
                rests_.push_back({});
                continue;
            }
            rests_.push_back({Handle<GameObject>(w), rootInv * (w->transform().position() - rootPos),
                              glm::normalize(rootInv * w->transform().rotation())});
        }
    }
    std::vector<detail::WheelSetup> setups;
    rigWheels_.clear();
    // Both bounds matter: wheels may have grown or shrunk since the rest places were taken. An
    // added wheel has no rest place and joins only after refreshWheels.
    for (size_t i = 0; i < wheels.size() && i < rests_.size(); ++i) {
        if (!rests_[i].object) continue;
        const VehicleWheel& w = wheels[i];
        // Zero, negative and non-finite settings take the fallback. The damper is handled apart
        // below because zero is a valid value for it.
        auto positive = [](float v, float fallback) { return std::isfinite(v) && v > 0 ? v : fallback; };
        detail::WheelSetup s;
        s.restPosition = rests_[i].position;
        s.radius = positive(w.radius, 0.5f);
        s.travel = std::max(positive(w.suspension.travel, 0.3f), 0.01f);
        s.spring = positive(w.suspension.spring, 350000.f);
        s.damper = std::isfinite(w.suspension.damper) ? std::max(w.suspension.damper, 0.f) : 0.f;
        s.steered = w.steered;
        s.driven = w.driven;
        s.front = w.front;
        setups.push_back(s);
        rigWheels_.push_back(i);
    }
    if (setups.empty()) {
        if (!reportedWheels_) logError("VehicleController on '" + gameObject().name() + "' has no usable wheels; it cannot drive");
        reportedWheels_ = true;
        return false;
    }
    reportedWheels_ = true;  // one report per problem is enough
    rig_ = std::make_unique<detail::VehicleRig>(detail::bulletSceneOf(runtime().get<PhysicsWorld>()), *record, setups,
                                                tuning, rb->mass(), rb->centreOfMass());
    return true;
}

void VehicleController::beforePhysicsStep(float dt) {
    if (!ensureRig()) return;
    float forward = forwardSpeedKmh() / kControllerMsToKmh;
    DriveCommand cmd = driveCommand(tuning, gear_, input_, forward, engineRunning);
    // Limits how far the wheels turn in one step: a rate of 60 and a dt of 0.02 allow 1.2 degrees.
    // A negative rate counts as 0 and freezes the steering.
    steerAngle_ = moveTowards(steerAngle_, cmd.steerTarget, std::max(tuning.steerRate, 0.f) * dt);
    rig_->step(cmd, steerAngle_, dt);
}

void VehicleController::afterPhysicsStep(float) {
    // The rig may be absent here, since ensureRig can fail before the step.
    if (rig_) placeWheels();
}

void VehicleController::placeWheels() {
    const Transform& root = transform();
    const Vec3 p = root.position();
    const Quat q = root.rotation();
    for (size_t r = 0; r < rigWheels_.size(); ++r) {
        const WheelRest& rest = rests_[rigWheels_[r]];
        GameObject* w = rest.object.get();
        if (!w) continue;
        detail::WheelState s = rig_->wheel(static_cast<int>(r));
        // The rest place is full extension, so compression moves the wheel up towards the body:
        // 0.1 puts it 0.1 above rest.
        Vec3 local = rest.position + Vec3(0, s.compression, 0);
        // Quaternions apply from right to left: the rest rotation, then the spin about the axle,
        // then the steering about the vertical. With spin and steering swapped, the steering axis
        // would roll round with the wheel.
        Quat turn = glm::angleAxis(s.steerAngle, kUp) * glm::angleAxis(s.spin, kRight) * rest.rotation;
        w->transform().setPosition(p + q * local);
        w->transform().setRotation(q * turn);
    }
}

}  // namespace kb
