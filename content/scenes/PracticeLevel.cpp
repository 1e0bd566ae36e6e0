/*
 * Builds a small practice ground in code and returns it as a one-level list. Everything hangs
 * under one root object, which the level record names as its LevelItem, next to the start position
 * and the plain mission values.
 */
#include "content/scenes/GameplayLevels.h"

#include <memory>

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/ProceduralTextures.h"

namespace content {

std::vector<GameplayLevel> buildPracticeLevels(kb::Runtime& rt) {
    kb::GameObject& root = rt.createObject("PracticeLevel");
    // Ground in 100 m tiles (finer tiles keep the wheel rays precise).
    auto asphalt = std::make_shared<kb::Material>("Practice ground", kb::Color::white());
    asphalt->mainTexture = kb::textures::asphalt(kb::Color::rgb8(70, 72, 76));
    asphalt->textureScale = {20, 20};
    for (int x = -1; x <= 0; ++x)
        for (int z = -1; z <= 0; ++z) {
            kb::GameObject& tile = rt.createObject("Ground", &root.transform());
            // Tile centres fall at -50 and 50 on both axes, so four tiles cover -100 to 100. The 1
            // m thick box sits half a metre down, which puts its top at height 0, where the
            // visible surface lies.
            tile.transform().setLocalPosition({x * 100.f + 50.f, -0.5f, z * 100.f + 50.f});
            tile.addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(100, 1, 100));
            kb::GameObject& face = rt.createObject("Surface", &tile.transform());
            face.transform().setLocalPosition({0, 0.5f, 0});
            face.addComponent<kb::MeshRenderer>(kb::primitives::plane({100, 100}, 4), asphalt);
        }
    auto cone = std::make_shared<kb::Material>("Cone", kb::Color::rgb8(240, 110, 20));
    for (int i = 0; i < 6; ++i) {
        kb::GameObject& c = rt.createObject("Cone", &root.transform());
        // Even i goes left and odd i right, while i / 2 drops the remainder: pairs stand at z 20,
        // 35 and 50, forming an 8 m wide lane.
        c.transform().setLocalPosition({(i % 2 ? 4.f : -4.f), 0.4f, 20.f + 15.f * (i / 2)});
        c.addComponent<kb::MeshRenderer>(kb::primitives::cylinder(0.25f, 0.8f, 12), cone);
    }
    kb::GameObject& start = rt.createObject("PlayerPosition", &root.transform());
    start.transform().setLocalPosition({0, 0.6f, 0});

    GameplayLevel level;
    level.info.PlayerPosition = start;
    level.info.LevelItem = root;
    // There is no pickup stop here, so the record starts with the passenger already on board.
    level.info.isPassengerPicked = true;
    level.info.CashReward = 100;
    level.info.distance_kilometres = 1;
    level.info.time = 3 * 3600.f;
    level.title = "Practice";
    level.destination = "Get a feel for the bus on the practice ground.";
    return {level};
}

}  // namespace content
