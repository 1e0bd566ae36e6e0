// One physics step of a level-sized world: the 12 t bus driving a loop
// through bay markers, 300 static colliders, 60 trigger volumes and 10
// walking agents on a road mesh. The goal is under 0.2 ms per step, 1% of the
// 20 ms of game time a step stands for.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/core/Runtime.h"
#include "platform/navigation/NavAgent.h"
#include "tests/platform/navigation/NavTestKit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/vehicle/TestBus.h"

namespace {

constexpr double kStep = kb::Time::kFixedDeltaTime;
constexpr float kLoopRadius = 45.f;

// Drives the bus round a circle about the origin at 30 km/h.
struct LoopDriver : kb::Component {
    KB_COMPONENT(LoopDriver)
public:
    kb::VehicleController* bus = nullptr;

protected:
    void onFixedUpdate() override {
        const kb::Transform& t = bus->transform();
        kb::Vec3 p = t.position();
        float a = std::atan2(p.z, p.x) + 0.35f;  // aim a little ahead on the circle, anticlockwise
        kb::Vec3 aim = kb::Vec3(std::cos(a), 0, std::sin(a)) * kLoopRadius - p;
        kb::Vec3 f = t.forward();
        float error = std::atan2(f.z * aim.x - f.x * aim.z, f.x * aim.x + f.z * aim.z);  // > 0: aim is to the right
        bus->setSteering(std::clamp(error * 2.f, -1.f, 1.f));
        bus->setThrottle(std::clamp((30.f - bus->forwardSpeedKmh()) * 0.3f, -1.f, 1.f));
    }
};

// Walks an agent back and forth between two points.
struct Pacer : kb::Component {
    KB_COMPONENT(Pacer)
public:
    kb::Vec3 a{0}, b{0};

protected:
    void onFixedUpdate() override {
        auto* agent = gameObject().getComponent<kb::NavAgent>();
        if (!agent->hasPath() || agent->remainingDistance() <= agent->stoppingDistance) {
            toB_ = !toB_;
            agent->setDestination(toB_ ? b : a);
        }
    }

private:
    bool toB_ = false;
};

// Counts the bus's entries into a marker, to show the step has events to deliver.
struct EnterCounter : kb::Component {
    KB_COMPONENT(EnterCounter)
public:
    static inline long long enters = 0;

protected:
    void onTriggerEnter(kb::Collider&) override { ++enters; }
};

// A small deterministic generator for the layout.
struct Lcg {
    std::uint32_t s = 12345;
    float next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

kb::GameObject& box(kb::Runtime& rt, const kb::Vec3& at, const kb::Vec3& size, bool trigger) {
    auto& o = rt.createObject(trigger ? "Marker" : "Building");
    o.transform().setPosition(at);
    o.addComponent<kb::BoxCollider>(kb::Vec3(0), size).setTrigger(trigger);
    return o;
}

void buildLevel(kb::Runtime& rt) {
    kbtest::buildRoad(rt, 500.f, 50.f);
    Lcg rng;
    for (int i = 0; i < 300; ++i) {  // buildings, kerbs and bollards away from the loop
        float angle = rng.range(0, 6.2832f), r = rng.range(70, 450);
        kb::Vec3 size(rng.range(0.3f, 12), rng.range(0.3f, 15), rng.range(0.3f, 12));
        box(rt, {std::cos(angle) * r, size.y / 2, std::sin(angle) * r}, size, false);
    }
    for (int i = 0; i < 60; ++i) {  // bay markers: 40 round the loop, 20 elsewhere
        if (i < 40) {
            float angle = static_cast<float>(i) * 6.2832f / 40.f;
            box(rt, {std::cos(angle) * kLoopRadius, 1, std::sin(angle) * kLoopRadius}, {3, 2, 3}, true)
                .addComponent<EnterCounter>();
        } else {
            box(rt, {rng.range(-300, 300), 1, rng.range(100, 300)}, {8, 2, 14}, true);
        }
    }
    kb::NavGeometry pavement;  // where the passengers pace
    kbtest::floorQuad(pavement, -25, -10, 25, 10);
    kbtest::walkOn(rt, pavement);
    for (int i = 0; i < 10; ++i) {
        auto& walker = rt.createObject("Passenger");
        kb::Vec3 from(-20.f + 4.f * static_cast<float>(i), 0, -5);
        walker.transform().setPosition(from);
        walker.addComponent<kb::NavAgent>().speed = 1.4f;
        auto& pacer = walker.addComponent<Pacer>();
        pacer.a = from;
        pacer.b = from + kb::Vec3(0, 0, 10);
    }
    auto bus = kbtest::buildCityBus(rt, {kLoopRadius, 0, 0}, 0);
    rt.createObject("Driver").addComponent<LoopDriver>().bus = bus.controller;
}

// Times the loop and reports a step as a percentage of the 20 ms it stands
// for: the 0.2 ms goal is 1%.
template <class Step>
void measureSteps(benchmark::State& state, Step&& step) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) step();
    double perStep = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                     static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["pct_of_20ms_step"] = perStep / kStep * 100.0;  // the goal is under 1
}

// A whole frame holding exactly one fixed step: the driver's and the agents'
// onFixedUpdate (each agent's ground line cast) and the world's step.
void BM_LevelPhysicsStep(benchmark::State& state) {
    kb::Runtime rt;
    buildLevel(rt);
    for (int i = 0; i < 250; ++i) rt.advanceFrame(kStep);  // settle and get going
    EnterCounter::enters = 0;
    measureSteps(state, [&] { rt.advanceFrame(kStep); });
    state.counters["marker_enters_per_step"] =
        static_cast<double>(EnterCounter::enters) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_LevelPhysicsStep)->Unit(benchmark::kMicrosecond);

// The physics world's step alone: sync in, Bullet, write-back, contacts.
void BM_PhysicsWorldStep(benchmark::State& state) {
    kb::Runtime rt;
    buildLevel(rt);
    for (int i = 0; i < 250; ++i) rt.advanceFrame(kStep);
    auto& world = rt.get<kb::PhysicsWorld>();
    measureSteps(state, [&] { world.fixedStep(kStep); });
}
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond);

// One agent's ground probe: a 2.5 m downward line cast onto the road.
void BM_GroundLineCast(benchmark::State& state) {
    kb::Runtime rt;
    buildLevel(rt);
    rt.advanceFrame(kStep);
    auto& world = rt.get<kb::PhysicsWorld>();
    kb::RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(world.lineCast({3, 0.5f, 7}, {3, -2, 7}, hit));
}
BENCHMARK(BM_GroundLineCast)->Unit(benchmark::kMicrosecond);

}  // namespace
