#include "stations/agentMove.h"

#include "level/GameplayController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"

namespace kerbside {

namespace {
constexpr float kWalkSpeed = 1.f;     // metres per second of game time
constexpr float kWorkDistance = 1.f;  // from the wheel
constexpr float kHomeDistance = 2.f;  // from the return point
constexpr double kWorkWait = 5.0;

// Distances on the ground: the worker keeps its feet where they are while
// the wheel's centre sits half a metre up.
float groundDistance(const kb::Vec3& a, const kb::Vec3& b) { return glm::length(kb::Vec2(a.x - b.x, a.z - b.z)); }

void copyPose(kb::GameObject& to, const kb::Handle<kb::GameObject>& from) {
    if (from) to.transform().setPositionAndRotation(from->transform().position(), from->transform().rotation());
}
}  // namespace

const kb::OperationTable& agentMove::operations() const {
    static const auto table = kb::OperationTable::of<agentMove>({
        {"Reset", &agentMove::Reset},
        {"ParkingOff", &agentMove::ParkingOff},
    });
    return table;
}

void agentMove::onCreate() { trans = gameObject(); }

void agentMove::onStart() {
    copyPose(gameObject(), StartPos);
    Player = runtime().findWithTag("Wheel");
    if (auto* anim = gameObject().getComponent<kb::Animator>()) anim->speed = 1.f;
}

void agentMove::Reset() {
    if (camService) copyPose(*camService, camResetPos);
    copyPose(gameObject(), StartPos);
}

void agentMove::setAnim(bool walk, bool work) {
    auto* anim = gameObject().getComponent<kb::Animator>();
    if (!anim) return;
    anim->setBool("walk", walk);
    anim->setBool("work", work);
}

void agentMove::stepToward(const kb::Vec3& target, float dt) {
    kb::Vec3 at = transform().position();
    kb::Vec3 to{target.x - at.x, 0, target.z - at.z};
    float left = glm::length(to);
    if (left < 1e-4f) return;
    float step = std::min(left, kWalkSpeed * dt);
    transform().setPosition(at + to / left * step);
    transform().lookAt(kb::Vec3(target.x, at.y, target.z));
}

void agentMove::onUpdate() {
    if (!going) return;  // the walk back is under way
    setAnim(true, false);
    if (!Player) return;
    const kb::Vec3 wheel = Player->transform().position();
    stepToward(wheel, static_cast<float>(runtime().time().deltaTime()));
    if (groundDistance(transform().position(), wheel) > kWorkDistance) return;
    auto* anim = gameObject().getComponent<kb::Animator>();
    if (anim && anim->currentStateName() == kWorkingState) {
        setAnim(true, false);
        going = false;
        ParkingOff();
    } else {
        setAnim(false, true);
    }
}

void agentMove::ParkingOff() { startSequence("ParkingOff", walkBack()); }

kb::Sequence agentMove::walkBack() {
    co_await kb::waitSeconds(kWorkWait);
    for (;;) {
        if (!returnPos) break;
        const kb::Vec3 home = returnPos->transform().position();
        stepToward(home, static_cast<float>(runtime().time().deltaTime()));
        if (groundDistance(transform().position(), home) <= kHomeDistance) break;
        co_await kb::nextFrame();
    }
    endService();
}

// The drag and the walk's reset happen whatever the camera's state: a
// camera already switched off by the proximity switch must not leave the
// bus braked for ever and the next service standing still.
void agentMove::endService() {
    setAnim(false, false);
    if (camService && camService->activeSelf()) camService->setActive(false);
    if (auto* g = gp.get()) {
        g->Passengers_Boarded();
        if (g->currentVehicle)
            if (auto* body = g->currentVehicle->getComponent<kb::Rigidbody>()) body->setDrag(kServicedDrag);
    }
    going = true;
    transform().setRotation(transform().rotation() * kb::eulerToQuat({0, 180, 0}));
    setEnabled(false);
}

}  // namespace kerbside
