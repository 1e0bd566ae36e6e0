/*
 * Runs a particle effect on the CPU. Each update passes frame time to simulate, which first ages
 * and moves the living particles and then emits new ones through spawn, so a newborn keeps its
 * birth position until the next step. Emission is driven by time_, the place in the current pass,
 * and toEmit_, the fraction of a particle still owed; play and stop reset both. Stopping halts
 * emission alone, and particles already alive keep moving unless they are cleared.
 */
#include "platform/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace kb {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.2831853f;

}  // namespace

void ParticleSystem::onCreate() { random_.setSeed(seed); }

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    // A hidden effect leaves nothing behind; showing it again starts afresh.
    stop(ParticleStop::StopEmittingAndClear);
}

void ParticleSystem::onUpdate() {
    const Time& t = runtime().time();
    simulate(useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

void ParticleSystem::play() {
    // Resuming leaves time_ and toEmit_ as they were, so the pass goes on from where it froze and
    // its burst is not fired again.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    toEmit_ = 0;
    beginPass();
}

void ParticleSystem::stop(ParticleStop behaviour) {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    toEmit_ = 0;
    if (behaviour == ParticleStop::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::emit(int count) { spawn(count); }

void ParticleSystem::beginPass() {
    if (burstCount > 0) spawn(burstCount);
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::Local ? transform().transformPoint(p.position) : p.position;
}

void ParticleSystem::spawn(int count) {
    // Room turns negative when maxParticles is lowered below the live count; the check below then
    // spawns nothing. Particles that do not fit are dropped, not queued.
    const int room = std::max(maxParticles, 0) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const bool world = simulationSpace == ParticleSpace::World;
    const Transform& tr = transform();
    for (int i = 0; i < count; ++i) {
        Vec3 pos{0, 0, 0};
        Vec3 dir = kForward;
        switch (shape) {
            case ParticleShape::Cone: {
                const float a = random_.range(0.f, kTwoPi);
                // The square root spreads births evenly over the disc: a draw of 0.25 gives half
                // the radius, and that inner disc holds a quarter of the area.
                const float r = radius * std::sqrt(random_.value());
                pos = {r * std::cos(a), r * std::sin(a), 0};
                const float tilt = random_.range(0.f, coneAngle) * kDegToRad;
                // Reusing angle a tilts each particle away from the axis on the side where it was
                // born, so the cone widens.
                dir = {std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a), std::cos(tilt)};
                break;
            }
            case ParticleShape::Sphere: {
                Vec3 d{random_.range(-1.f, 1.f), random_.range(-1.f, 1.f), random_.range(-1.f, 1.f)};
                const float len = glm::length(d);
                // A draw almost at the centre has no usable direction, so up replaces a division
                // by nearly zero.
                dir = len > 1e-4f ? d / len : kUp;
                pos = dir * (radius * std::cbrt(random_.value()));
                break;
            }
            case ParticleShape::Box:
                pos = {random_.range(-0.5f, 0.5f) * boxSize.x, random_.range(-0.5f, 0.5f) * boxSize.y,
                       random_.range(-0.5f, 0.5f) * boxSize.z};
                break;
        }
        Particle p;
        p.position = world ? tr.transformPoint(pos) : pos;
        p.velocity = (world ? tr.transformDirection(dir) : dir) * startSpeed;
        p.size = startSize;
        p.color = startColor;
        // The floor keeps the fade's age / lifetime from dividing by zero.
        p.lifetime = std::max(startLifetime, 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(double seconds) {
    if (paused_ || !std::isfinite(seconds) || seconds <= 0) return;
    const float dt = static_cast<float>(seconds);

    // Move and age the living; the dead are swapped out (order does not matter).
    Vec3 gravity{0, -kGravity * gravityModifier, 0};
    // Local velocities are in the object's axes, so world-down gravity is turned into them;
    // otherwise a tilted object would bend its particles the wrong way.
    if (simulationSpace == ParticleSpace::Local && gravityModifier != 0.f)
        gravity = transform().inverseTransformDirection(gravity);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes the dead one's slot and i stays put, so the moved particle
            // still gets its own step.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        if (fadeOut) p.color.a = startColor.a * (1.f - p.age / p.lifetime);
        ++i;
    }

    if (!playing_) return;
    // Emission over this step, pass by pass (a long step may cross a loop).
    double left = seconds;
    // With duration 2, time_ 1.5 and a looping step of 1 second, 0.5 s finishes the pass, time_
    // returns to 0 with a new burst, and the other 0.5 s goes into the next pass.
    while (left > 0) {
        const double passLeft = duration - time_;
        if (passLeft <= 0) {
            if (!looping) break;
            time_ = 0;
            beginPass();
            // With a zero duration passLeft never rises above 0, so without this exit the loop
            // would not end. Such a system fires one burst per step.
            if (!(duration > 0)) break;
            continue;
        }
        const double stepTime = std::min(left, passLeft);
        // At 10 per second and 0.016 s steps, 0.16 is added each time, so the first particle
        // appears on the seventh step, at 1.12, and 0.12 carries over.
        toEmit_ += std::max(emissionRate, 0.f) * stepTime;
        const int n = static_cast<int>(std::floor(toEmit_));
        toEmit_ -= n;
        spawn(n);
        time_ += stepTime;
        left -= stepTime;
    }
    if (!looping && time_ >= duration && particles_.empty()) playing_ = false;
}

}  // namespace kb
