/*
 * Builds small scenes and checks what is collected from them for drawing: the cameras in order,
 * the renderers as draw items, and the lighting. The first three tests each take one of these from
 * a scene that stands still. The last keeps one scene through a chain of changes, each made from
 * inside a component's update, and gathers again after every frame. A gathering that held on to an
 * earlier answer, or missed a change made in mid-frame, would differ from the lists expected
 * there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frontend/render/SceneGather.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/Primitives.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using namespace kb::frontend;

/// Makes one change to the scene from inside the next frame's updates.
class MidFrame final : public kb::Component {
    KB_COMPONENT(MidFrame)
public:
    // Run once by the next update, then empty again; with nothing set, the update does nothing.
    std::function<void()> change;

protected:
    void onUpdate() override {
        // The member is emptied before the call, so the change cannot run again in a later frame,
        // and a new one set from inside the call would be kept.
        if (auto c = std::exchange(change, nullptr)) c();
    }
};

class SceneGatherTest : public kbtest::RuntimeFixture {
protected:
    kb::Camera& camera(const std::string& name, float depth) {
        auto& c = rt.createObject(name).addComponent<kb::Camera>();
        c.depth = depth;
        return c;
    }
    // An explicit nullptr gives a renderer without a mesh; leaving the argument out gives a box.
    // The material is new on every call, so no two renderers share one.
    kb::MeshRenderer& renderer(const std::string& name, kb::MeshPtr mesh = kb::primitives::box()) {
        auto& go = rt.createObject(name);
        return go.addComponent<kb::MeshRenderer>(std::move(mesh), std::make_shared<kb::Material>("M"));
    }
};

TEST_F(SceneGatherTest, CamerasDrawInDepthOrderAndOnlyWhenOn) {
    camera("Cockpit", 2);
    camera("Driving", -1);
    // Two ways of being off: the camera's own flag here, its whole object on the next line. Either
    // one must keep it out of the list.
    camera("Bay", 2).setEnabled(false);
    camera("Pump", 0).gameObject().setActive(false);
    camera("Second", 2);  // same depth as Cockpit: made later, drawn later
    std::vector<std::string> names;
    for (kb::Camera* c : camerasInDrawOrder(rt)) names.push_back(c->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Driving", "Cockpit", "Second"}));
}

TEST_F(SceneGatherTest, RenderersNeedAMeshAnActiveObjectAndTheEnabledFlag) {
    renderer("Bus").transform().setPosition({3, 0, 4});
    renderer("Off").setEnabled(false);
    renderer("Hidden").gameObject().setActive(false);
    renderer("NoMesh", nullptr);
    // A mesh that exists but has no geometry must be dropped just like a null one. Of the six
    // renderers only Bus and Wheel are left.
    renderer("Empty", std::make_shared<kb::Mesh>());
    auto& child = renderer("Wheel");
    child.transform().setParent(&rt.find("Bus")->transform(), false);
    // Bus stands at (3, 0, 4) without rotation or scale, so this local offset puts the wheel at
    // (4, 0, 4) in the world.
    child.transform().setLocalPosition({1, 0, 0});

    std::vector<DrawItem> items = gatherRenderers(rt);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(kb::Vec3(items[0].model[3]), kb::Vec3(3, 0, 4));
    EXPECT_EQ(kb::Vec3(items[1].model[3]), kb::Vec3(4, 0, 4));  // world matrix, parent included
    EXPECT_TRUE(items[0].material);
}

TEST_F(SceneGatherTest, FirstActiveDirectionalLightIsTheSun) {
    // OffSun, Sun and Moon set no type, so the test relies on a new light being directional.
    // OffSun is made first to show that a disabled light is passed over.
    auto& off = rt.createObject("OffSun").addComponent<kb::Light>();
    off.setEnabled(false);
    auto& lamp = rt.createObject("Lamp").addComponent<kb::Light>();
    lamp.type = kb::LightType::Point;
    lamp.range = 6;
    lamp.transform().setPosition({1, 2, 3});
    auto& sun = rt.createObject("Sun").addComponent<kb::Light>();
    sun.color = kb::Color(1, 0.5f, 0.25f);
    sun.intensity = 2;
    sun.transform().setEulerAngles({90, 0, 0});  // pointing straight down
    // Also directional, but made after Sun; had it been picked, its weak intensity would show in
    // sunColor.
    rt.createObject("Moon").addComponent<kb::Light>().intensity = 0.1f;
    // With Lamp this makes thirteen point lights, while the gathered list must hold exactly
    // kMaxPointLights. Lamp was made before these and is expected at the front.
    for (int i = 0; i < 12; ++i) rt.createObject("Bulb").addComponent<kb::Light>().type = kb::LightType::Point;

    auto& settings = rt.get<kb::RenderSettings>();
    settings.fog = true;
    settings.fogMode = kb::FogMode::Exponential;
    settings.sky.rotation = 45;

    LightingState l = gatherLighting(rt);
    ASSERT_TRUE(l.hasSun);
    EXPECT_NEAR(l.sunDirection.y, -1.f, 1e-5f);
    // Colour times intensity: (1, 0.5, 0.25) * 2.
    EXPECT_EQ(l.sunColor, kb::Vec3(2, 1, 0.5f));
    ASSERT_EQ(l.points.size(), kMaxPointLights);
    EXPECT_EQ(l.points[0].position, kb::Vec3(1, 2, 3));
    EXPECT_EQ(l.points[0].range, 6.f);
    EXPECT_TRUE(l.fog);
    EXPECT_EQ(l.fogMode, kb::FogMode::Exponential);
    EXPECT_EQ(l.sky.rotation, 45.f);
}

TEST_F(SceneGatherTest, ChangesMadeDuringAFrameShowInTheNextDraw) {
    auto& driver = rt.createObject("Driver").addComponent<MidFrame>();
    auto& bus = renderer("Bus").gameObject();
    auto& shelter = renderer("Shelter").gameObject();
    auto& sign = renderer("Sign");
    // Switched off before the first frame, so showing it later is a change to a known renderer and
    // not the arrival of a new one.
    sign.gameObject().setActive(false);
    bus.transform().setPosition({1, 0, 0});
    shelter.transform().setPosition({2, 0, 0});
    sign.transform().setPosition({3, 0, 0});
    auto& cockpit = camera("Cockpit", 1);
    cockpit.setEnabled(false);
    auto& driving = camera("Driving", 0);
    auto& sun = rt.createObject("Sun").addComponent<kb::Light>();

    // Every renderer has its own x, so the list of x values tells both which ones are drawn and in
    // what order.
    auto drawnAt = [&] {
        std::vector<float> xs;
        for (const DrawItem& item : gatherRenderers(rt)) xs.push_back(item.model[3].x);
        return xs;
    };
    auto cameras = [&] {
        std::vector<std::string> names;
        for (kb::Camera* c : camerasInDrawOrder(rt)) names.push_back(c->gameObject().name());
        return names;
    };
    using Step = std::tuple<std::string, std::function<void()>, std::vector<float>, std::vector<std::string>, bool>;
    // Each step holds a name, the change, the x values drawn, the cameras in order and whether
    // there is a sun. The steps build on one another, so the expected lists describe the whole
    // scene so far, and moving or removing a step alters those after it.
    const std::vector<Step> steps = {
        {"nothing changed", [] {}, {1, 2}, {"Driving"}, true},
        {"the sign shown", [&] { sign.gameObject().setActive(true); }, {1, 2, 3}, {"Driving"}, true},
        {"the shelter hidden and a stop built",
         [&] {
             shelter.setActive(false);
             renderer("Stop").transform().setPosition({4, 0, 0});
         },
         {1, 3, 4}, {"Driving"}, true},
        {"the shelter shown again, in its old place", [&] { shelter.setActive(true); }, {1, 2, 3, 4}, {"Driving"},
         true},
        {"the bus destroyed and the cockpit camera on",
         [&] {
             // The bus must be gone after the single frame run for this step. No later step may
             // use the reference to it.
             rt.destroy(bus);
             cockpit.setEnabled(true);
         },
         {2, 3, 4}, {"Driving", "Cockpit"}, true},
        {"the sign's renderer off, the driving camera's object and the sun's off",
         [&] {
             sign.setEnabled(false);
             driving.gameObject().setActive(false);
             sun.gameObject().setActive(false);
         },
         {2, 4}, {"Cockpit"}, false},
        {"the sun destroyed while off, the driving camera back", [&] {
             rt.destroy(sun.gameObject());
             driving.gameObject().setActive(true);
         },
         {2, 4}, {"Driving", "Cockpit"}, false},
    };
    for (const auto& [name, change, xs, names, hasSun] : steps) {
        // The update inside frames(1) makes the change; the gatherings then follow with no further
        // frame to catch up in.
        driver.change = change;
        frames(1);
        EXPECT_EQ(drawnAt(), xs) << name;
        EXPECT_EQ(cameras(), names) << name;
        EXPECT_EQ(gatherLighting(rt).hasSun, hasSun) << name;
    }
}

}  // namespace
