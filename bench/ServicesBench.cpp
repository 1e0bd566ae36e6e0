// Per-frame costs of the engine services a busy level runs: passenger and door
// animators, particle effects, the audio list the mixer reads, the minimap query.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapItem.h"

namespace {

std::shared_ptr<kb::AnimatorController> walkerController() {
    auto c = std::make_shared<kb::AnimatorController>("Walker");
    c->addFloat("Speed").addBool("Sit").addTrigger("Wave");
    c->addState("Idle", 1.f, true);
    c->addState("Walk", 1.f, true);
    c->addState("Sit", 1.f, true);
    c->addState("Wave", 0.5f, false);
    c->addTransition("Idle", "Walk").greater("Speed", 0.1f);
    c->addTransition("Walk", "Idle").less("Speed", 0.1f);
    c->addTransition("Idle", "Sit").ifTrue("Sit");
    c->addTransition("Sit", "Idle").ifFalse("Sit");
    c->addTransition(kb::AnimatorController::kAnyStateName, "Wave").trigger("Wave");
    c->addTransition("Wave", "Idle").exitTime(1.f);
    return c;
}

// n animators stepped by one frame each; reported per animator.
void BM_AnimatorsPerFrame(benchmark::State& state) {
    kb::Runtime rt;
    const int n = static_cast<int>(state.range(0));
    auto controller = walkerController();
    std::vector<kb::Animator*> animators;
    // The objects live in the runtime, so these raw pointers are good only while rt is alive and
    // the objects are kept. All animators share the one controller, so the graph is built once,
    // outside the timed loop.
    for (int i = 0; i < n; ++i) animators.push_back(&rt.createObject("P").addComponent<kb::Animator>(controller));
    // Shifts the speed pattern by one each frame. Animator 0 gets 0, 1, 2 and then 0 again, while
    // animator 1 starts at 1, so neighbours differ within a frame and each animator crosses the
    // 0.1 threshold again and again.
    int frame = 0;
    for (auto _ : state) {
        // Parameters change as game code changes them: every frame a speed.
        for (int i = 0; i < n; ++i) animators[size_t(i)]->setFloat("Speed", float((frame + i) % 3));
        // Runs a whole runtime frame, so the figure also holds the runtime's other per-frame work
        // and the setFloat calls above.
        rt.advanceFrame(0.001);
        ++frame;
    }
    // kIsRate divides the animator steps by the elapsed time and kInvert turns that over, so the
    // stored value is seconds per animator. For example, 1000 frames of 1000 animators in 0.05 s
    // give 0.00000005, which the console prints with an n suffix.
    state.counters["ns_per_animator"] =
        benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One effect holding about n live particles, simulated one 60 fps frame.
void BM_ParticlesPerFrame(benchmark::State& state) {
    kb::Runtime rt;
    const int n = static_cast<int>(state.range(0));
    kb::Runtime::BuildScope build(rt);
    auto& ps = rt.createObject("Rain").addComponent<kb::ParticleSystem>();
    ps.shape = kb::ParticleShape::Box;
    ps.boxSize = {40, 1, 40};
    ps.maxParticles = n;
    // Lifetime times emission rate sets the steady count. For n = 2000 the rate is 1000 a second,
    // and 1000 x 2 s = 2000 particles, which is also maxParticles. Change one of the three and the
    // others must follow.
    ps.startLifetime = 2.f;
    ps.emissionRate = float(n) / 2.f;
    ps.gravityModifier = 1.f;
    ps.play();
    // Warm-up: 180 steps of 1/60 s make 3 s, longer than the 2 s lifetime, so the first particles
    // have expired and births balance deaths before timing starts.
    for (int i = 0; i < 180; ++i) ps.simulate(1.0 / 60);
    for (auto _ : state) ps.simulate(1.0 / 60);
    state.counters["particles"] = ps.particleCount();
    // The count is read once, after the loop, and stands for every iteration. That holds only
    // because the warm-up brought the effect to its steady state.
    state.counters["ns_per_particle"] = benchmark::Counter(double(state.iterations()) * ps.particleCount(),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParticlesPerFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The list of playing sounds the audio device callback reads, with n sources.
void BM_AudioPlayingList(benchmark::State& state) {
    kb::Runtime rt;
    const int n = static_cast<int>(state.range(0));
    // One second of sound (22050 samples at 22050 Hz) at a constant level, shared by every source.
    auto clip = std::make_shared<kb::AudioClip>();
    clip->name = "Hum";
    clip->sampleRate = 22050;
    clip->setSamples(std::vector<float>(22050, 0.1f));
    auto& audio = rt.get<kb::AudioSystem>();
    audio.mixer().exposeParameter("EffectsVolume", 0.f);
    audio.mixer().addGroup("Effects", "EffectsVolume");
    for (int i = 0; i < n; ++i) {
        auto& s = rt.createObject("Engine").addComponent<kb::AudioSource>();
        s.clip = clip;
        // Looping keeps a source from running out after the clip's one second, so the list keeps
        // its n entries however long the benchmark runs.
        s.loop = true;
        s.outputGroup = "Effects";
        s.play();
    }
    for (auto _ : state) benchmark::DoNotOptimize(audio.playing());
}
BENCHMARK(BM_AudioPlayingList)->Arg(32)->Unit(benchmark::kMicrosecond);

// The minimap's drawing query over n markers.
void BM_MinimapQuery(benchmark::State& state) {
    kb::Runtime rt;
    const int n = static_cast<int>(state.range(0));
    auto& map = rt.createObject("MiniMap").addComponent<kb::Minimap>();
    auto& bus = rt.createObject("Bus");
    map.setTarget(&bus.transform());
    for (int i = 0; i < n; ++i) {
        auto& o = rt.createObject("Marker");
        // Lays the markers out in rows of 20, 15 units apart. Marker 45 is column 5 of row 2
        // (integer division), so x = 75 - 150 = -75 and z = 30 - 150 = -120. Neither the markers
        // nor the bus move afterwards, so each query sees the same layout.
        o.transform().setPosition({float(i % 20) * 15.f - 150.f, 0, float(i / 20) * 15.f - 150.f});
        o.addComponent<kb::MinimapItem>();
    }
    for (auto _ : state) benchmark::DoNotOptimize(map.visibleItems());
}
BENCHMARK(BM_MinimapQuery)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
