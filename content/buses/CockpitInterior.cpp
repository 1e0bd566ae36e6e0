#include "content/buses/CockpitInterior.h"

#include <memory>
#include <string>

#include "content/buses/BusCatalogue.h"
#include "content/buses/CockpitDialFace.h"
#include "level/DashBoardSettings.h"
#include "level/SteeringWheelRotation.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace content {

namespace {

// The driver sits on the left, 1.5 m behind the windscreen, eyes 2.2 m up;
// everything below is placed so the cockpit camera (60 degree field) sees it.
constexpr float kEyeX = -0.6f;
constexpr float kEyeY = 2.2f;
constexpr float kEyeBack = 1.5f;

kb::GameObject& piece(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const kb::Vec3& at,
                      kb::MeshPtr mesh = nullptr, const kb::Color& color = kb::Color::white()) {
    kb::GameObject& go = rt.createObject(name, &parent);
    go.transform().setLocalPosition(at);
    if (mesh) go.addComponent<kb::MeshRenderer>(std::move(mesh), std::make_shared<kb::Material>(name, color));
    return go;
}

/// A round dial facing the driver with a needle that turns about its local z.
kb::GameObject& dial(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const kb::Vec3& at,
                     const kb::Color& needleColor, const kb::TexturePtr& figures) {
    kb::GameObject& face = piece(rt, parent, name + "Dial", at, kb::primitives::cylinder(0.075f, 0.02f, 24),
                                 kb::Color::rgb8(235, 235, 228));
    face.transform().setLocalEulerAngles({90, 0, 0});  // the disc's axis along the bus
    // The printed face with its ticks and figures, just in front of the disc.
    auto print = std::make_shared<kb::Material>(name + "Face", kb::Color::white());
    print->mainTexture = figures;
    kb::GameObject& printed = rt.createObject(name + "Face", &parent);
    printed.transform().setLocalPosition(at + kb::Vec3(0, 0, -0.0105f));
    printed.addComponent<kb::MeshRenderer>(kb::primitives::quad({0.15f, 0.15f}), print);
    piece(rt, parent, name + "Rim", at + kb::Vec3(0, 0, 0.005f), kb::primitives::cylinder(0.087f, 0.02f, 24),
          kb::Color::rgb8(30, 30, 34))
        .transform()
        .setLocalEulerAngles({90, 0, 0});
    // The pivot sits in front of the face; the needle hangs from it along +y.
    kb::GameObject& pivot = piece(rt, parent, name + "Needle", at + kb::Vec3(0, 0, -0.02f));
    piece(rt, pivot.transform(), "Pointer", {0, 0.03f, 0}, kb::primitives::box({0.01f, 0.06f, 0.006f}), needleColor);
    piece(rt, pivot.transform(), "Cap", {0, 0, -0.004f}, kb::primitives::box({0.02f, 0.02f, 0.008f}),
          kb::Color::rgb8(30, 30, 34));
    return pivot;
}

}  // namespace

CockpitParts buildCockpitInterior(kb::Runtime& rt, kb::GameObject& root, kb::GameObject& cockpit, const BusSpec& spec) {
    CockpitParts parts;
    kb::Transform& c = cockpit.transform();
    const float front = spec.length * 0.5f;
    const float eyeZ = front - kEyeBack;
    parts.eye = piece(rt, root.transform(), "CockpitEye", {kEyeX, kEyeY, eyeZ});

    const kb::Color dash = kb::Color::rgb8(48, 50, 56);
    piece(rt, c, "DashboardPanel", {-0.05f, 1.5f, front - 0.45f}, kb::primitives::box({spec.width - 0.3f, 0.6f, 0.5f}), dash);
    piece(rt, c, "Binnacle", {kEyeX, 1.86f, front - 0.42f}, kb::primitives::box({0.8f, 0.22f, 0.12f}), dash);
    const float dialZ = front - 0.49f;
    // The driving screen's scales (km/h to 140, rpm to 3000), with fewer figures on the small cab dials.
    static const kb::TexturePtr speedFace = cockpitDialFace({140.f, 10.f, 40.f, 1.f});
    static const kb::TexturePtr revsFace = cockpitDialFace({3000.f, 250.f, 1000.f, 1000.f});
    parts.kmhNeedle = dial(rt, c, "Kmh", {kEyeX - 0.24f, 1.88f, dialZ}, kb::Color::rgb8(220, 40, 30), speedFace);
    parts.rpmNeedle = dial(rt, c, "Rpm", {kEyeX + 0.24f, 1.88f, dialZ}, kb::Color::rgb8(230, 140, 20), revsFace);

    // The wheel: its column leans back towards the driver; it turns about the column (local y).
    kb::GameObject& column = piece(rt, c, "SteeringColumn", {kEyeX, 1.62f, eyeZ + 0.95f},
                                   kb::primitives::cylinder(0.03f, 0.4f, 10), kb::Color::rgb8(25, 25, 28));
    column.transform().setLocalEulerAngles({-60, 0, 0});
    kb::GameObject& wheel = piece(rt, c, "SteeringWheel", {kEyeX, 1.72f, eyeZ + 0.85f});
    wheel.transform().setLocalEulerAngles({-60, 0, 0});
    const kb::Color grip = kb::Color::rgb8(22, 22, 24);
    for (int i = 0; i < 16; ++i) {
        // The rim: sixteen short segments round the column.
        const float a = i * 22.5f * kb::kDegToRad;
        kb::GameObject& seg = piece(rt, wheel.transform(), "Rim" + std::to_string(i),
                                    {0.2f * std::cos(a), 0, 0.2f * std::sin(a)}, kb::primitives::box({0.04f, 0.035f, 0.083f}), grip);
        seg.transform().setLocalEulerAngles({0, -i * 22.5f, 0});
    }
    piece(rt, wheel.transform(), "Spoke", {0, 0.005f, 0}, kb::primitives::box({0.38f, 0.022f, 0.04f}), kb::Color::rgb8(70, 70, 76));
    piece(rt, wheel.transform(), "LowerSpoke", {0, 0.005f, -0.1f}, kb::primitives::box({0.04f, 0.022f, 0.19f}),
          kb::Color::rgb8(70, 70, 76));
    piece(rt, wheel.transform(), "Hub", {0, 0.01f, 0}, kb::primitives::cylinder(0.05f, 0.04f, 16), kb::Color::rgb8(200, 30, 30));
    parts.steeringWheel = wheel;

    // The gear lever on the console right of the wheel.
    kb::GameObject& lever = piece(rt, c, "GearStick", {kEyeX + 0.55f, 1.74f, eyeZ + 0.9f},
                                  kb::primitives::cylinder(0.018f, 0.26f, 8), kb::Color::rgb8(40, 40, 44));
    lever.transform().setLocalEulerAngles({-20, 0, 0});
    piece(rt, lever.transform(), "Knob", {0, 0.14f, 0}, kb::primitives::sphere(0.04f, 12, 8), kb::Color::rgb8(200, 200, 205));
    parts.gearLever = lever;

    auto& steering = root.addComponent<kerbside::SteeringWheelRotation>();
    steering.steerWheel = wheel;
    steering.RB = root.getComponent<kb::Rigidbody>();
    auto& needles = cockpit.addComponent<kerbside::DashBoardSettings>();
    needles.KmhNeedle = parts.kmhNeedle;
    needles.RpmNeedle = parts.rpmNeedle;
    return parts;
}

}  // namespace content
