/*
 * Builds one hazard at a time through buildRoadFurniture and checks how high its moving part
 * reaches before and after its animator is switched. A test finds the controller that came with
 * the hazard, takes the part from it, and lets simulated time pass so that the animator can settle
 * before top() measures the part. Heights come from the physics box and not from the drawn mesh,
 * so the limits apply to what a bus would touch. Waiting has to come before measuring, since the
 * flag alone moves nothing until frames run.
 */
#include <gtest/gtest.h>

#include "content/levels/StationBuilder.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "stations/Barriers.h"
#include "stations/pollUpDown.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// Booms and bollards as a level builds them: what their animators do to the
// parts that stand in the bus's way.
class StationBuilder : public kbtest::RuntimeFixture {
protected:
    kb::GameObject* build(content::LevelHazard::Kind kind) {
        content::LevelData level;
        content::LevelHazard h;
        h.kind = kind;
        h.position = {10, 0, 20};
        h.heading = 90;
        level.hazards = {h};
        kb::Runtime::BuildScope scope(rt);
        kb::GameObject& root = rt.createObject("Level");
        content::buildRoadFurniture(rt, level, root.transform());
        return &root;
    }
    // The highest point of a part's collider.
    static float top(kb::GameObject& part) {
        auto* box = part.getComponentInChildren<kb::BoxCollider>();
        const kb::Vec3 half = box->size() * 0.5f;
        float best = -1e9f;
        // The low three bits of i pick the sign on x, y and z: i = 5 (binary 101) gives +x, -y,
        // +z. The corners are turned into world space before comparing, because on a tilted boom
        // the highest corner depends on the rotation.
        for (int i = 0; i < 8; ++i) {
            kb::Vec3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
            best = std::max(best, box->transform().transformPoint(box->centre() + corner).y);
        }
        return best;
    }
};

TEST_F(StationBuilder, AnOpenBoomStandsUpClearOfTheBusAndAClosedOneCrossesTheLaneAtBonnetHeight) {
    for (auto kind : {content::LevelHazard::Kind::Barrier, content::LevelHazard::Kind::Gate}) {
        build(kind);
        kb::GameObject* boom = nullptr;
        // The two kinds may bring different controller classes, whose names differ only in the
        // case of the first letter, so both are looked up and the assertion below catches finding
        // neither.
        if (auto* b = rt.findObjectOfType<kerbside::BarrierController>()) boom = b->Barrier.get();
        if (auto* b = rt.findObjectOfType<kerbside::barrierController>()) boom = b->Barrier.get();
        ASSERT_NE(boom, nullptr);
        seconds(0.5);
        EXPECT_LT(top(*boom), 1.5f) << "closed";
        boom->getComponent<kb::Animator>()->setBool("Open", true);
        seconds(2.0);
        EXPECT_EQ(boom->getComponent<kb::Animator>()->currentStateName(), content::kBoomOpenState);
        EXPECT_GT(top(*boom), 4.f) << "open: above any bus";
        // The empty scene clears this pass's level, so that the next pass's lookups by type cannot
        // return the boom already opened here.
        rt.scenes().add("Empty", [](kb::Runtime&) {});
        rt.loadScene("Empty");
        frames(1);
    }
}

TEST_F(StationBuilder, SunkBollardsLieBelowTheRoad) {
    build(content::LevelHazard::Kind::Bollards);
    auto* sink = rt.findObjectOfType<kerbside::pollUpDown>();
    ASSERT_TRUE(sink && sink->pole);
    kb::GameObject& pole = *sink->pole;
    seconds(0.5);
    EXPECT_GT(top(pole), 0.8f) << "up";
    // This animator's flag is lower-case "open", while the boom's is "Open".
    pole.getComponent<kb::Animator>()->setBool("open", true);
    seconds(1.5);
    EXPECT_EQ(pole.getComponent<kb::Animator>()->currentStateName(), content::kBollardDownState);
    EXPECT_LT(top(pole), 0.f) << "sunk";
}

}  // namespace
