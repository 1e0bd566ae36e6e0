// Scenes by name: replacement at the end of the frame, case-insensitive
// names, unknown names, asynchronous progress and kept objects. Templates too.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/support/Recorder.h"
#include "tests/support/RuntimeFixture.h"

using kbtest::Journal;
using kbtest::Recorder;

namespace {

// Registers two scenes that each build one object with a Recorder, so the teardown of the old
// scene and the building of the new one end up in one journal. openScene switches within the call,
// loadScene at the end of the next frame, and loadSceneAsync over several frames with a progress
// value and a switch that can hold it back. The last test builds a template through the same kind
// of callback.
class Scenes : public kbtest::RuntimeFixture {
protected:
    void SetUp() override {
        // Registering runs nothing; the builder is called when the scene opens, so the journal is
        // still empty after SetUp.
        rt.scenes().add("MainMenu", [this](kb::Runtime& r) { r.createObject("Menu").addComponent<Recorder>(journal, "menu"); });
        rt.scenes().add("Gameplay", [this](kb::Runtime& r) { r.createObject("Bus").addComponent<Recorder>(journal, "bus"); });
    }
};

TEST_F(Scenes, LoadReplacesTheOpenSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(rt.openScene("MainMenu"));
    EXPECT_EQ(rt.sceneName(), "MainMenu");
    frames(1);
    // Drops the menu's create, enable and start lines, so the comparison below holds only the
    // scene change.
    journal.clear();
    EXPECT_TRUE(rt.loadScene("GamePlay"));  // another spelling reaches the same scene
    EXPECT_EQ(rt.sceneName(), "MainMenu");
    EXPECT_NE(rt.find("Menu"), nullptr);
    frames(1);
    // The name is the one the scene was registered under, not the spelling used in the request.
    EXPECT_EQ(rt.sceneName(), "Gameplay");
    EXPECT_EQ(rt.find("Menu"), nullptr);
    EXPECT_NE(rt.find("Bus"), nullptr);
    // The old scene is torn down completely before the new one is built. There is no start line
    // yet, as the bus has had no frame of its own.
    EXPECT_EQ(journal, (Journal{"menu:disable", "menu:destroy", "bus:create", "bus:enable"}));
}

TEST_F(Scenes, UnknownNameIsLoggedAndTheSceneKeepsRunning) {
    rt.openScene("MainMenu");
    kb::LogCapture log;
    EXPECT_FALSE(rt.loadScene("Nowhere"));
    // An unknown name still returns a load object, which reports the failure, so callers can ask
    // it instead of testing for null.
    auto load = rt.loadSceneAsync("Nowhere");
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->failed());
    frames(5);
    EXPECT_EQ(rt.sceneName(), "MainMenu");
    // One message from each of the two requests; the frames in between add none.
    EXPECT_EQ(log.count("Scene 'Nowhere' couldn't be loaded"), 2);
}

TEST_F(Scenes, AsyncProgressRisesToNinetyTenthsThenActivatesWhenAllowed) {
    rt.openScene("MainMenu");
    auto load = rt.loadSceneAsync("gameplay");
    // Set before the first frame, so the load cannot finish on its own during the loop.
    load->setAllowSceneActivation(false);
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        frames(1);
        seen.push_back(load->progress());
    }
    // Equal neighbours are allowed because progress stays at 0.9 while activation is held back.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_LT(seen.front(), 0.9f);
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(rt.sceneName(), "MainMenu");
    load->setAllowSceneActivation(true);
    frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    EXPECT_EQ(rt.sceneName(), "Gameplay");
}

TEST_F(Scenes, KeptObjectsSurviveSceneChanges) {
    rt.openScene("MainMenu");
    auto& keeper = rt.createObject("Keeper");
    auto& child = rt.createObject("KeeperChild", &keeper.transform());
    // Only the root is marked; the handle on its child shows that the whole subtree is kept.
    rt.dontDestroyOnLoad(keeper);
    kb::Handle<kb::GameObject> h(child);
    rt.loadScene("Gameplay");
    frames(2);
    EXPECT_TRUE(h);
    EXPECT_EQ(rt.find("Keeper"), &keeper);
}

TEST_F(Scenes, TemplatesBuildAtAPoseUnderAParentAndCreateAfterBuilding) {
    rt.templates().add("Stop", [this](kb::Runtime& r) -> kb::GameObject& {
        auto& root = r.createObject("Stop");
        root.addComponent<Recorder>(journal, "sign");
        r.createObject("Shelter", &root.transform()).transform().setLocalPosition({0, 0, 2});
        EXPECT_TRUE(journal.empty()) << "onCreate waits for the builder";
        return root;
    });
    auto& parent = rt.createObject("Street");
    parent.transform().setPosition({100, 0, 0});
    // The pose is in world space: the result is at x 110, not at 210, although the parent stands
    // at 100.
    kb::GameObject* stop = rt.instantiate("Stop", {110, 0, 5}, kb::eulerToQuat({0, 90, 0}), &parent.transform());
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(journal, (Journal{"sign:create", "sign:enable"}));
    EXPECT_EQ(stop->transform().parent(), &parent.transform());
    auto shelter = stop->transform().find("Shelter")->position();
    // The shelter's offset of 2 along local z becomes 2 along world x, so 110 + 2 = 112, while z
    // stays at 5.
    EXPECT_NEAR(shelter.x, 112, 1e-4);  // local +z turned by the yaw of 90 points along +x
    EXPECT_NEAR(shelter.z, 5, 1e-4);

    kb::LogCapture log;
    EXPECT_EQ(rt.instantiate("NoSuchTemplate"), nullptr);
    EXPECT_TRUE(log.contains("no object template named 'NoSuchTemplate'", kb::LogLevel::Error));
}

}  // namespace
