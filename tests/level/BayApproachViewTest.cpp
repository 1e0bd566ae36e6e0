// The bay-approach view: away from bays the rig keeps the driving camera's own
// chase pose; near the armed bay it rises on game time until the bus and all
// four corner markers are in frame, and it gives the chase view back when the
// bus drives off or the player looks from the cockpit.

#include <gtest/gtest.h>

#include <cmath>

#include "level/BayApproachView.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/DrivingCamera.h"
#include "tests/stations/MiniLevel.h"

namespace {

using kerbside::BayApproachView;

/// Whether a world point lies inside a camera's view (pose, vertical fov, aspect),
/// out of the bottom and top shares of the screen's height given.
bool inView(const kb::Vec3& position, const kb::Quat& rotation, float fov, float aspect, const kb::Vec3& p,
            float clearBelow = 0, float clearAbove = 0) {
    const kb::Vec3 local = glm::inverse(rotation) * (p - position);
    if (local.z <= 0.3f) return false;
    const float tanV = std::tan(0.5f * fov * kb::kDegToRad);
    const float ndcY = local.y / local.z / tanV;
    return ndcY >= -1.f + 2.f * clearBelow - 1e-4f && ndcY <= 1.f - 2.f * clearAbove + 1e-4f &&
           std::fabs(local.x / local.z) <= tanV * aspect * 1.0001f;
}

TEST(BayApproachFrame, EveryPointFitsWhateverTheScreenShapeAndPitch) {
    const std::vector<kb::Vec3> points = {{-20, 0, 3}, {14, 0.2f, -9}, {2, 3.5f, 30}, {-4, 0, -12}, {9, 1, 18}};
    struct Case {
        float aspect, pitch, fov, below, above;
    };
    for (const Case& c : {Case{16.f / 9, 50, 60, 0, 0}, Case{4.f / 3, 50, 60, 0.2f, 0.1f}, Case{9.f / 16, 35, 60, 0.3f, 0},
                          Case{16.f / 9, 80, 40, 0.1f, 0.25f}}) {
        for (const kb::Vec3& heading : {kb::Vec3(0, 0, 1), kb::Vec3(1, -0.3f, 0.4f), kb::Vec3(-0.2f, 0, -1)}) {
            const auto pose = BayApproachView::frame(points, heading, c.pitch, c.fov, c.aspect, 1.f, c.below, c.above);
            for (const kb::Vec3& p : points)
                EXPECT_TRUE(inView(pose.position, pose.rotation, c.fov, c.aspect, p, c.below, c.above))
                    << "aspect " << c.aspect << " pitch " << c.pitch << " point " << p.x << "," << p.z;
            // The middle of the points sits in the middle of the band they may use.
            kb::Vec3 low = points[0], high = points[0];
            for (const kb::Vec3& p : points) low = glm::min(low, p), high = glm::max(high, p);
            const kb::Vec3 middle = glm::inverse(pose.rotation) * ((low + high) * 0.5f - pose.position);
            EXPECT_NEAR(middle.y / middle.z / std::tan(0.5f * c.fov * kb::kDegToRad), c.below - c.above, 1e-3f);
            // Looking down the heading, from above.
            const kb::Vec3 look = pose.rotation * kb::kForward;
            EXPECT_NEAR(std::asin(-look.y) * kb::kRadToDeg, c.pitch, 0.01f);
            EXPECT_GT(glm::dot(kb::Vec3(look.x, 0, look.z), kb::Vec3(heading.x, 0, heading.z)), 0.f);
        }
    }
}

class BayApproach : public kbtest::MiniLevel {
protected:
    kb::GameObject* rig = nullptr;    // the game's rig: chase camera, then the approach view
    kb::GameObject* plain = nullptr;  // the same chase camera alone
    BayApproachView* view = nullptr;

    void addRigs() {
        for (bool withView : {true, false}) {
            kb::GameObject& o = rt.createObject(withView ? "Rig" : "PlainRig");
            o.addComponent<kb::Camera>().fieldOfView = 60.f;
            o.addComponent<kb::DrivingCamera>().car = bus();
            if (withView) view = &o.addComponent<BayApproachView>();
            (withView ? rig : plain) = &o;
        }
    }
    float gap() const { return glm::distance(rig->transform().position(), plain->transform().position()); }
    /// The bus's box corners and the pickup bay's corner markers.
    std::vector<kb::Vec3> busAndBay() {
        std::vector<kb::Vec3> points;
        const auto* box = bus().getComponent<kb::NavObstacle>();
        EXPECT_TRUE(box);
        if (!box) return points;
        for (float x : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                for (float y : {-0.5f, 0.5f})
                    points.push_back(bus().transform().transformPoint(box->centre + box->size * kb::Vec3(x, y, z)));
        for (auto& marker : pickupBay().parking) points.push_back(marker->transform().position());
        return points;
    }
    int pointsInView() {
        const float aspect = 1280.f / 720.f;
        int n = 0;
        for (const kb::Vec3& p : busAndBay())
            n += inView(rig->transform().position(), rig->transform().rotation(), 60.f, aspect, p, view->clearBelow,
                        view->clearAbove) ? 1 : 0;
        return n;
    }
};

TEST_F(BayApproach, RisesNearTheArmedBayFramesBusAndBayAndGivesTheChaseViewBack) {
    build();
    addRigs();
    placeBus(pickStop(), -120.f);  // far short of the bay: the package's own chase view
    seconds(2);
    EXPECT_FALSE(view->engaged());
    EXPECT_EQ(view->weight(), 0.f);
    EXPECT_LT(gap(), 1e-5f);

    placeBus(pickStop(), -20.f);  // the bus's nose about 14 m short of the bay centre
    seconds(0.3);
    ASSERT_TRUE(view->engaged());
    EXPECT_EQ(view->framedBay(), &pickupBay());
    EXPECT_GT(view->weight(), 0.f);
    EXPECT_LT(view->weight(), 0.9f);  // rising over game time, not in one jump
    seconds(3);
    EXPECT_GT(view->weight(), 0.995f);
    const size_t all = busAndBay().size();
    EXPECT_EQ(pointsInView(), static_cast<int>(all));
    EXPECT_GT(rig->transform().position().y, plain->transform().position().y + 5.f);

    placeBus(pickStop(), 0.f);  // still framed while parking inside the bay
    seconds(1);
    EXPECT_TRUE(view->engaged());
    EXPECT_EQ(pointsInView(), static_cast<int>(all));

    placeBus(pickStop(), 80.f);  // driven on past the release distance: back to the chase view
    seconds(0.2);
    EXPECT_FALSE(view->engaged());
    EXPECT_GT(view->weight(), 0.f);
    seconds(5);
    EXPECT_EQ(view->weight(), 0.f);
    EXPECT_LT(gap(), 1e-5f);
}

TEST_F(BayApproach, FollowsGameTimeAndLeavesTheCockpitViewAlone) {
    build();
    addRigs();
    rt.time().setTimeScale(0.01);  // behind the pause overlay
    placeBus(pickStop(), -20.f);
    seconds(2);  // real seconds: 0.02 s of game time
    EXPECT_TRUE(view->engaged());
    EXPECT_LT(view->weight(), 0.1f);
    rt.time().setTimeScale(1.0);
    seconds(3);
    EXPECT_GT(view->weight(), 0.99f);

    for (auto* o : {rig, plain}) o->getComponent<kb::DrivingCamera>()->setCameraMode(kb::DrivingCamera::kCockpit);
    frames(1);
    EXPECT_FALSE(view->engaged());
    EXPECT_EQ(view->weight(), 0.f);
    EXPECT_LT(gap(), 1e-5f);
}

}  // namespace
