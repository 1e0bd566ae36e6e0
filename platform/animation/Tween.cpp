/*
 * Turns an object by interpolating Euler angles. onStart fixes the start pose and the per-axis
 * difference, so later changes to the target have no effect, while duration, ease and loop are
 * read on each update. onUpdate uses up the delay, turns elapsed time into eased progress and
 * writes the rotation.
 */
#include "platform/animation/Tween.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace kb {
namespace {

/// An angle difference folded into -180..180.
float shortest(float degrees) {
    // fmod leaves less than a full turn, so one correction is enough: from 350 to 10 is -340,
    // which becomes 20.
    float d = std::fmod(degrees, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

}  // namespace

Handle<Tween> Tween::rotateTo(GameObject& object, const Vec3& localEuler, double seconds, Ease ease, TweenLoop loop) {
    Tween& t = object.addComponent<Tween>();
    t.targetLocalEuler = localEuler;
    t.duration = seconds;
    t.ease = ease;
    t.loop = loop;
    return Handle<Tween>(t);
}

void Tween::killAll(GameObject& object) {
    for (Tween* t : object.getComponents<Tween>()) t->kill();
}

void Tween::kill() {
    if (killed_) return;
    killed_ = true;
    runtime().destroy(*this);
}

void Tween::onStart() {
    // The start pose is where the object is when the tween first runs.
    from_ = transform().localEulerAngles();
    const Vec3 to = targetLocalEuler;
    delta_ = {shortest(to.x - from_.x), shortest(to.y - from_.y), shortest(to.z - from_.z)};
}

double Tween::passProgress() const {
    // The negated test also catches a NaN duration, which counts as arrived.
    if (!(duration > 0)) return 1.0;
    const double passes = elapsed_ / duration;
    switch (loop) {
        case TweenLoop::Once: return std::min(passes, 1.0);
        case TweenLoop::Restart: return passes - std::floor(passes);
        case TweenLoop::PingPong: {
            const double k = std::floor(passes);
            const double f = passes - k;
            // Odd passes run backwards: duration 2 and elapsed 3.5 make 1.75 passes, so progress
            // is 0.25.
            return (static_cast<long long>(k) % 2 == 0) ? f : 1.0 - f;
        }
    }
    return 1.0;
}

void Tween::onUpdate() {
    if (killed_) return;
    const Time& time = runtime().time();
    double dt = ignoreTimeScale ? time.unscaledDeltaTime() : time.deltaTime();
    if (waited_ < delay) {
        waited_ += dt;
        if (waited_ < delay) return;
        // Only the time beyond the delay moves the object: delay 1 with 0.75 waited and a 0.5 step
        // leaves 0.25.
        dt = waited_ - delay;
    }
    elapsed_ += dt;
    const float e = applyEase(ease, static_cast<float>(passProgress()));
    transform().setLocalRotation(eulerToQuat(from_ + delta_ * e));
    if (loop == TweenLoop::Once && (!(duration > 0) || elapsed_ >= duration)) {
        auto done = onComplete;  // kill() may end us; keep the callback alive for the call
        kill();
        if (done) done();
    }
}

}  // namespace kb
