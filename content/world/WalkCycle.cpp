#include "content/world/WalkCycle.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace content {

namespace {
// A step longer than this in one frame is a jump (placed somewhere), not a walk.
constexpr float kLongestStep = 1.f;
constexpr double kWalkTwoPi = 6.283185307179586;
}  // namespace

void WalkCycle::onLateUpdate() {
    if (poses.empty()) return;
    const kb::Vec3 at = transform().position();
    float moved = 0;
    if (placed_) {
        kb::Vec3 d = at - last_;
        d.y = 0;
        moved = glm::length(d);
        if (moved > kLongestStep) moved = 0;
    }
    placed_ = true;
    last_ = at;

    // The agent moves in physics steps, so a frame without a step is no stop.
    if (moved > 1e-4f && strideLength > 0) {
        phase_ = std::fmod(phase_ + moved / strideLength, 1.0);
        still_ = 0;
    } else {
        still_ += runtime().time().deltaTime();
    }
    const int standing = static_cast<int>(poses.size()) / 2;
    int next = standing;
    if (still_ < restAfter) {
        const double swing = std::sin(kWalkTwoPi * phase_);  // -1 left leg forward .. 1 right leg forward
        next = static_cast<int>(std::lround((swing + 1.0) * 0.5 * static_cast<double>(poses.size() - 1)));
    } else {
        phase_ = 0;  // the next walk starts from standing
    }
    if (next == pose_) return;
    pose_ = next;
    if (kb::MeshRenderer* r = body.get()) r->mesh = poses[static_cast<size_t>(pose_)];
}

}  // namespace content
