#include "content/world/Characters.h"

#include <algorithm>
#include <array>
#include <vector>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/world/ContactShadows.h"
#include "content/world/GroundShadow.h"
#include "content/world/WalkCycle.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace content {

namespace {

// Clothes and skin tones, mixed by variant so neighbours rarely match.
constexpr std::array<kb::Color, 8> kClothes = {
    kb::Color::rgb8(200, 60, 50),  kb::Color::rgb8(50, 100, 180), kb::Color::rgb8(240, 190, 40),
    kb::Color::rgb8(60, 150, 90),  kb::Color::rgb8(130, 70, 160), kb::Color::rgb8(230, 120, 40),
    kb::Color::rgb8(70, 70, 80),   kb::Color::rgb8(220, 220, 215),
};
constexpr std::array<kb::Color, 5> kSkin = {
    kb::Color::rgb8(241, 200, 170), kb::Color::rgb8(224, 172, 130), kb::Color::rgb8(190, 130, 90),
    kb::Color::rgb8(141, 85, 54),   kb::Color::rgb8(96, 60, 40),
};
constexpr std::array<kb::Color, 5> kTrousers = {
    kb::Color::rgb8(40, 52, 80),  kb::Color::rgb8(60, 60, 64),  kb::Color::rgb8(150, 130, 100),
    kb::Color::rgb8(30, 30, 34),  kb::Color::rgb8(90, 110, 140),
};
constexpr std::array<kb::Color, 5> kHair = {
    kb::Color::rgb8(30, 24, 20),  kb::Color::rgb8(80, 52, 30), kb::Color::rgb8(200, 160, 90),
    kb::Color::rgb8(150, 150, 150), kb::Color::rgb8(120, 50, 30),
};
constexpr std::array<float, 4> kHeights = {1.62f, 1.70f, 1.78f, 1.86f};

/// A figure's parts merged by colour. Built once per height; each person
/// joins them into one mesh in its own colours.
struct FigureMeshes {
    kb::MeshPtr top, legs, skin, hair;
};

glm::mat4 placedBodyPart(const kb::Vec3& centre, const kb::Vec3& size) {
    return glm::translate(glm::mat4(1.f), centre) * glm::scale(glm::mat4(1.f), size);
}

/// Turns a part about a pivot, about the x axis (the swing of a stride).
glm::mat4 swung(const kb::Vec3& pivot, float degrees) {
    return glm::translate(glm::mat4(1.f), pivot) * glm::rotate(glm::mat4(1.f), degrees * kb::kDegToRad, kb::kRight) *
           glm::translate(glm::mat4(1.f), -pivot);
}

/// Degrees a leg and an arm swing at the full stride.
constexpr float kLegSwing = 26.f;
constexpr float kArmSwing = 22.f;
/// The walk's poses, from the left leg fully forward through standing to the right.
constexpr std::array<float, 5> kStrides = {-1.f, -0.5f, 0.f, 0.5f, 1.f};

/// A figure of `height` in a stride: -1 left leg forward, 0 standing, 1 right leg forward;
/// each arm swings with the opposite leg.
FigureMeshes makeFigure(float height, float stride) {
    // A capsule one unit wide and two tall: limbs scale it by half their length.
    static const kb::MeshPtr limb = kb::primitives::capsule(0.5f, 2.f, 6, 2);
    auto limbAt = [](const kb::Vec3& centre, const kb::Vec3& size) {
        return placedBodyPart(centre, {size.x, size.y * 0.5f, size.z});
    };
    static const kb::MeshPtr ball = kb::primitives::sphere(0.5f, 8, 5);
    static const kb::MeshPtr block = kb::primitives::box({1, 1, 1});
    FigureMeshes f;
    f.top = std::make_shared<kb::Mesh>();
    f.legs = std::make_shared<kb::Mesh>();
    f.skin = std::make_shared<kb::Mesh>();
    f.hair = std::make_shared<kb::Mesh>();
    f.top->name = "Person Top";
    f.legs->name = "Person Legs";
    f.skin->name = "Person Skin";
    f.hair->name = "Person Hair";
    namespace pr = kb::primitives;
    const float headR = 0.115f * height / 1.75f;
    const float hip = height * 0.49f, shoulder = height * 0.81f;
    // Legs and shoes (facing +z, the way the agent walks), swung at the hip:
    // turning about +x by a negative angle brings the foot forward.
    for (float side : {-1.f, 1.f}) {
        const glm::mat4 leg = swung({side * 0.095f, hip, 0}, -side * stride * kLegSwing);
        pr::append(*f.legs, *limb, leg * limbAt({side * 0.095f, (hip + 0.06f) * 0.5f + 0.02f, 0}, {0.15f, hip + 0.02f, 0.16f}));
        pr::append(*f.legs, *block, leg * placedBodyPart({side * 0.095f, 0.04f, 0.04f}, {0.12f, 0.08f, 0.26f}));
    }
    // Torso a little flattened front to back; arms hang at the shoulders.
    pr::append(*f.top, *limb, limbAt({0, (hip + shoulder) * 0.5f + 0.02f, 0}, {0.40f, shoulder - hip + 0.16f, 0.25f}));
    const float armTop = shoulder - 0.02f, armBottom = height * 0.47f;
    for (float side : {-1.f, 1.f}) {
        const glm::mat4 arm = swung({side * 0.25f, armTop, 0}, side * stride * kArmSwing);
        pr::append(*f.top, *limb, arm * limbAt({side * 0.25f, (armTop + armBottom) * 0.5f, 0}, {0.11f, armTop - armBottom, 0.11f}));
        pr::append(*f.skin, *ball, arm * placedBodyPart({side * 0.25f, armBottom - 0.03f, 0}, {0.1f, 0.12f, 0.1f}));
    }
    // Neck, head and hair: a cap over the crown and the back of the head.
    pr::append(*f.skin, *limb, limbAt({0, shoulder + 0.05f, 0}, {0.1f, 0.14f, 0.1f}));
    const float headY = height - headR;
    pr::append(*f.skin, *ball, placedBodyPart({0, headY, 0}, {headR * 1.9f, headR * 2.f, headR * 2.f}));
    pr::append(*f.hair, *ball, placedBodyPart({0, headY + headR * 0.35f, -headR * 0.15f}, {headR * 2.1f, headR * 1.5f, headR * 2.05f}));
    return f;
}

using FigurePoses = std::array<FigureMeshes, kStrides.size()>;

/// Every pose of the walk for one height.
const FigurePoses& figureMeshes(size_t heightIndex) {
    static const std::array<FigurePoses, kHeights.size()> made = [] {
        std::array<FigurePoses, kHeights.size()> all;
        for (size_t i = 0; i < kHeights.size(); ++i)
            for (size_t k = 0; k < kStrides.size(); ++k) all[i][k] = makeFigure(kHeights[i], kStrides[k]);
        return all;
    }();
    return made[std::min(heightIndex, made.size() - 1)];
}

/// Every colour a person can wear, one texel each, in one texture: a whole
/// figure is then one mesh with one material (one draw), its parts coloured
/// by where their uvs point.
struct Palette {
    kb::MaterialPtr material;
    size_t clothes = 0, trousers = 0, skin = 0, hair = 0;  ///< first texel of each list
};

const Palette& palette() {
    static const Palette made = [] {
        Palette p;
        std::vector<kb::Color> colours;
        auto add = [&](const auto& list) {
            const size_t first = colours.size();
            colours.insert(colours.end(), list.begin(), list.end());
            return first;
        };
        p.clothes = add(kClothes);
        p.trousers = add(kTrousers);
        p.skin = add(kSkin);
        p.hair = add(kHair);
        auto texture = std::make_shared<kb::Texture>("People Palette", static_cast<int>(colours.size()), 1);
        texture->repeat = false;
        texture->smooth = false;
        for (size_t i = 0; i < colours.size(); ++i) texture->setPixel(static_cast<int>(i), 0, colours[i]);
        texture->version = 1;
        p.material = std::make_shared<kb::Material>("People", kb::Color::white());
        p.material->mainTexture = texture;
        return p;
    }();
    return made;
}

/// Appends part to into with every uv on one palette texel.
void appendPainted(kb::Mesh& into, const kb::Mesh& part, size_t texel) {
    const auto count = static_cast<float>(kClothes.size() + kTrousers.size() + kSkin.size() + kHair.size());
    const kb::Vec2 uv((static_cast<float>(texel) + 0.5f) / count, 0.5f);
    const size_t from = into.positions.size();
    if (part.uvs.size() != part.positions.size() || into.uvs.size() != from) {
        kb::Mesh painted = part;  // a part without uvs: give it some, so the append keeps them
        painted.uvs.assign(painted.positions.size(), uv);
        kb::primitives::append(into, painted);
        return;
    }
    // The part's own uvs are kept by the append and then pointed at the texel:
    // no copy of the part per person and pose.
    kb::primitives::append(into, part);
    std::fill(into.uvs.begin() + static_cast<std::ptrdiff_t>(from), into.uvs.end(), uv);
}

size_t pick(int variant, int stride, size_t count) {
    long long v = static_cast<long long>(variant) * stride;
    return static_cast<size_t>(((v % static_cast<long long>(count)) + static_cast<long long>(count)) %
                               static_cast<long long>(count));
}

}  // namespace

kb::AnimatorControllerPtr characterAnimator() {
    static const kb::AnimatorControllerPtr controller = [] {
        auto ac = std::make_shared<kb::AnimatorController>("Person");
        ac->addFloat("Speed").addBool("Sit");
        kb::StatePose rest;
        rest.fromPosition = rest.toPosition = kb::Vec3(0, 0, 0);
        rest.fromEuler = rest.toEuler = kb::Vec3(0, 0, 0);
        ac->addState("Idle", 1.f, true).pose = rest;
        kb::StatePose step;  // a sway from foot to foot with a little bounce
        step.fromEuler = kb::Vec3(0, 0, -5);
        step.toEuler = kb::Vec3(0, 0, 5);
        step.fromPosition = kb::Vec3(0, 0, 0);
        step.toPosition = kb::Vec3(0, 0.05f, 0);
        step.pingPong = true;
        ac->addState("Walk", 0.6f, true).pose = step;
        kb::StatePose seat;  // lowered and leaning back
        seat.fromPosition = kb::Vec3(0, 0, 0);
        seat.toPosition = kb::Vec3(0, -0.45f, 0);
        seat.fromEuler = kb::Vec3(0, 0, 0);
        seat.toEuler = kb::Vec3(-10, 0, 0);
        ac->addState("Sit", 0.5f, false).pose = seat;
        ac->addTransition("Idle", "Walk").greater("Speed", 0.1f);
        ac->addTransition("Walk", "Idle").less("Speed", 0.1f);
        ac->addTransition(kb::AnimatorController::kAnyStateName, "Sit").ifTrue("Sit");
        ac->addTransition("Sit", "Idle").ifFalse("Sit");
        return ac;
    }();
    return controller;
}

kb::GameObject& buildCharacter(kb::Runtime& rt, kb::Transform* parent, int variant, const std::string& name) {
    kb::GameObject& person = rt.createObject(name, parent);
    auto& agent = person.addComponent<kb::NavAgent>();
    agent.speed = kCharacterWalkSpeed;
    agent.angularSpeed = 360.f;
    agent.stoppingDistance = kCharacterStoppingDistance;
    agent.setEnabled(false);

    kb::GameObject& figure = rt.createObject("Figure", &person.transform());
    figure.addComponent<kb::Animator>(characterAnimator()).posesOnlyDrawn = true;  // the sway is the look only
    const Palette& colours = palette();
    auto& walk = person.addComponent<WalkCycle>();
    // The figure only draws: a run that draws nothing gives the body an empty
    // mesh and the walk no poses (its drawing-only hook then does nothing).
    static const kb::MeshPtr undrawn = [] {
        auto m = std::make_shared<kb::Mesh>();
        m->name = "Person";
        return m;
    }();
    const FigurePoses* poses = rt.presenting() ? &figureMeshes(pick(variant, 3, kHeights.size())) : nullptr;
    if (poses) for (const FigureMeshes& parts : *poses) {
        auto mesh = std::make_shared<kb::Mesh>();
        mesh->name = "Person";
        const size_t positions = parts.top->positions.size() + parts.legs->positions.size() +
                                 parts.skin->positions.size() + parts.hair->positions.size();
        const size_t indices = parts.top->indices.size() + parts.legs->indices.size() + parts.skin->indices.size() +
                               parts.hair->indices.size();
        mesh->positions.reserve(positions);
        mesh->normals.reserve(positions);
        mesh->uvs.reserve(positions);
        mesh->indices.reserve(indices);
        appendPainted(*mesh, *parts.top, colours.clothes + pick(variant, 5, kClothes.size()));
        appendPainted(*mesh, *parts.legs, colours.trousers + pick(variant, 7, kTrousers.size()));
        appendPainted(*mesh, *parts.skin, colours.skin + pick(variant, 2, kSkin.size()));
        appendPainted(*mesh, *parts.hair, colours.hair + pick(variant, 11, kHair.size()));
        walk.poses.push_back(mesh);
    }
    auto& body = rt.createObject("Body", &figure.transform())
                     .addComponent<kb::MeshRenderer>(poses ? walk.poses[kStrides.size() / 2] : undrawn, colours.material);
    walk.body = body;

    // A soft patch under the feet, the same mesh for everyone (one batch).
    static const kb::MeshPtr footShadow = [] {
        auto m = std::make_shared<kb::Mesh>();
        m->name = "Person Shadow";
        addSoftRect(*m, {0, kShadowLift, 0}, {0.3f, 0.2f}, 0.f, 0.35f, ShadowStrength::Dark);
        return m;
    }();
    kb::GameObject& shadow = rt.createObject("Shadow", &person.transform());
    auto& shadowRenderer = shadow.addComponent<kb::MeshRenderer>(footShadow, contactShadowMaterial());
    shadowRenderer.castShadows = false;
    shadow.addComponent<GroundShadow>().shadow = shadowRenderer;
    return person;
}

}  // namespace content
