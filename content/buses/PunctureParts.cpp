/*
 * Prepares two objects under the bus root from one shared front-left wheel position: a one-shot
 * smoke burst that waits to be played, and a squashed tyre that starts undrawn.
 */
#include "content/buses/PunctureParts.h"

#include <memory>

#include "platform/animation/ParticleSystem.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace content {

void buildPunctureParts(kb::Runtime& rt, kb::GameObject& root, const BusSpec& spec, float wheelInset) {
    // With no axles listed, the wheel is taken to be 0.3 of the length ahead of the centre: z = 3
    // for a 10 m bus.
    const float front = spec.axles.empty() ? spec.length * 0.3f : spec.axles.front();
    const kb::Vec3 wheel{-(spec.width * 0.5f - wheelInset), spec.wheelRadius - 0.08f, front};

    kb::GameObject& smoke = rt.createObject("PunctureSmoke", &root.transform());
    smoke.setTag("Wheel");
    smoke.transform().setLocalPosition(wheel);
    auto& ps = smoke.addComponent<kb::ParticleSystem>();
    ps.looping = false;
    ps.playOnAwake = false;
    ps.duration = 2.0;
    ps.burstCount = 24;
    ps.emissionRate = 20.f;
    ps.startLifetime = 1.6f;
    ps.startSpeed = 1.4f;
    ps.startSize = 0.5f;
    ps.startColor = kb::Color(0.75f, 0.75f, 0.72f, 0.8f);
    ps.gravityModifier = -0.05f;  // the air rises
    ps.coneAngle = 60.f;
    ps.radius = 0.3f;
    // Puffs already released stay where they are in the world instead of moving with the bus.
    ps.simulationSpace = kb::ParticleSpace::World;
    ps.seed = 41;

    // A tyre squashed at the bottom: lower and wider than the round one.
    kb::GameObject& flat = rt.createObject("PunctureTyre", &root.transform());
    flat.setTag("PunctureTyre");
    flat.transform().setLocalPosition(wheel - kb::Vec3(0, spec.wheelRadius * 0.25f, 0));
    flat.transform().setLocalEulerAngles({0, 0, 90});
    // Scale applies before the 90 degree roll, so local x becomes the height (0.72) and local y,
    // the cylinder's axis, the width: 0.34 * 1.25 = 0.425.
    flat.transform().setLocalScale({1.f, 1.25f, 0.72f});
    auto rubber = std::make_shared<kb::Material>("FlatTyre", kb::Color::rgb8(22, 22, 24));
    auto& r = flat.addComponent<kb::MeshRenderer>(kb::primitives::cylinder(spec.wheelRadius, 0.34f, 20), rubber);
    r.setEnabled(false);
}

}  // namespace content
