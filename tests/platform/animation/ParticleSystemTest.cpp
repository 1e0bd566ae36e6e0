// Particle systems: play and stop, emission over time and bursts, the end of a
// one-pass effect, pause, the particle cap, and determinism of the seed.

#include <gtest/gtest.h>

#include "platform/animation/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "tests/support/RuntimeFixture.h"

namespace {

class Particles : public kbtest::RuntimeFixture {
protected:
    /// A system set up inside a build scope, so it wakes with these settings.
    kb::ParticleSystem& make(uint64_t seed = 1) {
        kb::Runtime::BuildScope build(rt);
        auto& ps = rt.createObject("Smoke").addComponent<kb::ParticleSystem>();
        ps.seed = seed;
        // This must be set before the scope closes on return, because the system wakes then and
        // would otherwise be able to start by itself.
        ps.playOnAwake = false;
        ps.emissionRate = 10.f;
        ps.startLifetime = 0.5f;
        return ps;
    }
};

TEST_F(Particles, PlayEmitsAtItsRateAndStopLetsTheLivingFinish) {
    auto& ps = make();
    frames(10);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0) << "nothing until played";

    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    seconds(0.45);
    // Ten a second for 0.45 s is 4.5, and just whole particles are born. The lifetime is 0.5 s, so
    // none has died yet.
    EXPECT_EQ(ps.particleCount(), 4) << "ten a second, none old enough to die";
    seconds(1.0);
    // In the steady state the count is rate times lifetime, 10 x 0.5 = 5. The tolerance of 1
    // allows for a birth or death falling on either side of the frame.
    EXPECT_NEAR(ps.particleCount(), 5, 1) << "born and dying at the same rate";

    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    // Playing and being alive are separate: stopping ends emission, while the system counts as
    // alive until its last particle is gone.
    EXPECT_TRUE(ps.isAlive());
    const int before = ps.particleCount();
    frames(1);
    EXPECT_LE(ps.particleCount(), before) << "no new particles after stop";
    seconds(0.5);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(Particles, OnePassEffectEndsByItselfAndPlaysAgain) {
    auto& ps = make();
    ps.looping = false;
    ps.duration = 0.3;
    ps.emissionRate = 0.f;
    ps.burstCount = 12;
    ps.play();
    EXPECT_EQ(ps.particleCount(), 12) << "the burst comes at once";
    seconds(0.4);
    // Emission ends at 0.3 s but the burst lives for 0.5 s, so at 0.4 s the effect still plays and
    // at 0.6 s it is over.
    EXPECT_TRUE(ps.isPlaying()) << "still playing while its particles live";
    seconds(0.2);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);

    ps.play();
    EXPECT_EQ(ps.particleCount(), 12) << "a finished effect plays again from the start";
    ps.play();
    EXPECT_EQ(ps.particleCount(), 12) << "play while playing changes nothing";
}

TEST_F(Particles, PauseFreezesAndClearStopEmptiesAtOnce) {
    auto& ps = make();
    ps.startSpeed = 2.f;
    ps.play();
    seconds(0.3);
    ASSERT_GT(ps.particleCount(), 0);
    // Stored as a copy, because a reference would follow the particle and make the comparisons
    // below meaningless.
    const kb::Vec3 p = ps.particles()[0].position;
    ps.pause();
    EXPECT_FALSE(ps.isPlaying());
    seconds(1.0);
    EXPECT_EQ(ps.particles()[0].position, p);
    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    frames(1);
    EXPECT_NE(ps.particles()[0].position, p) << "resumes from where it was";

    ps.stop(kb::ParticleStop::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, ParticlesMoveFadeObeyTheCapAndRepeatWithTheSeed) {
    // The return type is written out because a deduced one would drop the reference and return a
    // copy of the component.
    auto setUp = [&](uint64_t seed) -> kb::ParticleSystem& {
        auto& ps = make(seed);
        ps.emissionRate = 1000.f;
        ps.maxParticles = 50;
        ps.startLifetime = 2.f;
        ps.startSpeed = 3.f;
        ps.simulationSpace = kb::ParticleSpace::World;
        ps.transform().setPosition({5, 0, 0});
        ps.play();
        return ps;
    };
    auto& a = setUp(7);
    auto& b = setUp(7);
    auto& c = setUp(8);
    seconds(0.5);
    // In half a second 500 particles would be born without the cap. With a lifetime of 2 s none
    // dies, so the count stays at exactly 50.
    EXPECT_EQ(a.particleCount(), 50) << "the cap holds";
    const auto& first = a.particles()[0];
    EXPECT_GT(first.position.z, 0.5f) << "flies forward at its speed";
    EXPECT_NEAR(first.position.x, 5.f, 1.5f) << "born at the object";
    EXPECT_LT(first.color.a, 1.f) << "and fades";
    // In world space a particle's stored position is already its world position; no transform is
    // applied.
    EXPECT_EQ(a.worldPosition(first), first.position);

    auto positions = [](const kb::ParticleSystem& ps) {
        std::vector<kb::Vec3> out;
        for (const auto& p : ps.particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(positions(a), positions(b)) << "the same seed, the same effect";
    EXPECT_NE(positions(a), positions(c));
}

TEST_F(Particles, HidingTheObjectClearsItAndPlayOnAwakeStartsItAgain) {
    auto& ps = make();
    // The object has already woken, so the flag starts nothing now and `play()` is called by hand.
    // It takes effect when the object is shown again.
    ps.playOnAwake = true;
    ps.play();
    seconds(0.5);
    ASSERT_GT(ps.particleCount(), 0);
    ps.gameObject().setActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.gameObject().setActive(true);
    EXPECT_TRUE(ps.isPlaying());
}

}  // namespace
