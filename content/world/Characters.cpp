#include "content/world/Characters.h"

#include <array>
#include <memory>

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
constexpr std::array<float, 4> kHeights = {1.62f, 1.70f, 1.78f, 1.86f};

kb::MaterialPtr sharedMaterial(const kb::Color& c) {
    static std::vector<std::pair<kb::Color, kb::MaterialPtr>> made;
    for (auto& [colour, m] : made)
        if (colour == c) return m;
    auto m = std::make_shared<kb::Material>("Person", c);
    made.emplace_back(c, m);
    return m;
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

    const float height = kHeights[pick(variant, 3, kHeights.size())];
    kb::GameObject& figure = rt.createObject("Figure", &person.transform());
    figure.addComponent<kb::Animator>(characterAnimator());
    const float headRadius = 0.14f;
    const float bodyHeight = height - 2 * headRadius + 0.04f;
    kb::GameObject& body = rt.createObject("Body", &figure.transform());
    body.transform().setLocalPosition({0, bodyHeight * 0.5f, 0});
    body.addComponent<kb::MeshRenderer>(kb::primitives::capsule(0.24f, bodyHeight, 12, 4),
                                        sharedMaterial(kClothes[pick(variant, 5, kClothes.size())]));
    kb::GameObject& head = rt.createObject("Head", &figure.transform());
    head.transform().setLocalPosition({0, height - headRadius, 0});
    head.addComponent<kb::MeshRenderer>(kb::primitives::sphere(headRadius, 12, 8),
                                        sharedMaterial(kSkin[pick(variant, 2, kSkin.size())]));
    return person;
}

}  // namespace content
