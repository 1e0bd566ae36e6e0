#pragma once
// A particle effect (tyre smoke, rain, sparks). It simulates cheaply:
// particles are born from a shape at an emission rate, fly at their speed
// under optional gravity, fade and die. The frontend draws the live particles
// as camera-facing billboards from particles() and worldPosition(). Only the
// drawing reads them, so the frame does not simulate them while nothing draws.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/math/Math.h"

namespace kb {

enum class ParticleShape {
    Cone,    ///< from a disc of `radius`, within `coneAngle` of the object's forward
    Sphere,  ///< from inside a ball of `radius`, outward
    Box,     ///< from inside a box of `boxSize`, along the object's forward (rain)
};

enum class ParticleSpace {
    Local,  ///< particles move with the object (rain following the bus)
    World,  ///< particles stay where they were born (smoke left behind)
};

enum class ParticleStop { StopEmitting, StopEmittingAndClear };

/// One live particle. Positions are in the system's simulation space.
struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float size = 1.f;
    Color color = Color::white();
    float age = 0.f;
    float lifetime = 1.f;
};

class ParticleSystem : public Component {
    KB_COMPONENT(ParticleSystem)
    KB_DRAWING_ONLY
public:
    /// Seconds of one pass of emission.
    double duration = 5.0;
    bool looping = true;
    bool playOnAwake = true;
    /// Particles born per second while emitting.
    float emissionRate = 10.f;
    /// Particles born at once at the start of each pass.
    int burstCount = 0;
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    Color startColor = Color::white();
    /// Multiplies gravity (9.81 m/s² down, in the world).
    float gravityModifier = 0.f;
    /// Particles fade to transparent over their life.
    bool fadeOut = true;
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25.f;
    float radius = 1.f;
    Vec3 boxSize{1, 1, 1};
    ParticleSpace simulationSpace = ParticleSpace::Local;
    /// Emission pauses while this many particles live.
    int maxParticles = 1000;
    /// Seconds of travel each particle is drawn stretched along its velocity
    /// (rain streaks); 0 draws round billboards.
    float velocityStretch = 0.f;
    /// Runs on real time, so it keeps moving behind a paused overlay.
    bool useUnscaledTime = false;
    /// Seed of this system's own random numbers (so effects never disturb the game's draws).
    uint64_t seed = 1;

    /// Starts emitting from the beginning of a pass; resumes a paused system;
    /// does nothing to one that is already playing.
    void play();
    /// Stops emitting; live particles finish their life unless cleared.
    void stop(ParticleStop behaviour = ParticleStop::StopEmitting);
    /// Freezes the simulation; play() continues it.
    void pause();
    /// Removes every live particle.
    void clear() { particles_.clear(); }
    /// Emits particles at once, playing or not (up to maxParticles).
    void emit(int count);

    /// From play() until stop(), or until a non-looping pass has ended and its
    /// particles have died.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return isPlaying() && (looping || time_ < duration); }
    /// Playing, or particles still alive.
    bool isAlive() const { return isPlaying() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// A particle's position in the world.
    Vec3 worldPosition(const Particle& p) const;
    /// Seconds into the current pass.
    double time() const { return time_; }

    /// Advances the simulation by seconds (the engine does this every frame).
    void simulate(double seconds);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void spawn(int count);
    void beginPass();

    std::vector<Particle> particles_;
    Random random_;
    double time_ = 0;
    double toEmit_ = 0;  // fractional particles carried between steps
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace kb
