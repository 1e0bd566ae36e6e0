// The runtime's per-type lists (componentsOfType) hold exactly what a scan of
// every component finds (findObjectsOfType): the same components in the same
// creation order, through creation, (de)activation, re-parenting, destruction
// during a frame and scene changes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// Checks the registry by giving each component an id from a counter, so what a list holds and its
// order compare as plain vectors of numbers. The first test drives one set of objects through a
// table of steps and compares list and scan after each; steps that must happen in mid-frame are
// handed to a Script component and run from its update. The other tests cover a scene change and
// more listed types than the registry has room for. Shape only carries the id: components are
// added as Box or Ball, and Shape is asked for as their common base.
class Shape : public kb::Component {
public:
    int id = 0;
};

class Box final : public Shape {
    KB_COMPONENT(Box)
};

class Ball final : public Shape {
    KB_COMPONENT(Ball)
};

/// Runs a step of the table from inside a frame (in its onUpdate).
class Script final : public kb::Component {
    KB_COMPONENT(Script)
public:
    // Runs once. It may destroy or deactivate objects, this script's own frame being the one under
    // test.
    std::function<void()> step;

protected:
    void onUpdate() override {
        // The member is emptied before the call, so a script that stays in the scene does nothing
        // in later frames, and the local copy keeps the callable alive while it runs.
        if (auto s = std::exchange(step, nullptr)) s();
    }
};

class ComponentRegistryTest : public kbtest::RuntimeFixture {
protected:
    // Grows by one for each component added through add, so ids rise in creation order and an
    // expected list can be written down as numbers.
    int nextId = 0;

    template <class T>
    T& add(kb::GameObject& go) {
        auto& c = go.addComponent<T>();
        // The id is set after addComponent returns, so a hook that runs inside that call would
        // still see 0.
        c.id = ++nextId;
        return c;
    }
    template <class T>
    std::vector<int> listed() {
        std::vector<int> ids;
        for (T* c : rt.componentsOfType<T>()) ids.push_back(c->id);
        return ids;
    }
    template <class T>
    std::vector<int> scanned() {
        std::vector<int> ids;
        // Called without an argument, the scan leaves out components on inactive objects, so the
        // lists must leave them out too.
        for (T* c : rt.findObjectsOfType<T>()) ids.push_back(c->id);
        return ids;
    }
    // Shape is compared as well as the two concrete types because its list has to mix boxes and
    // balls in creation order, which two correct separate lists would not prove.
    void expectSameAsScan(const std::string& step) {
        EXPECT_EQ(listed<Shape>(), scanned<Shape>()) << "after " << step;
        EXPECT_EQ(listed<Box>(), scanned<Box>()) << "after " << step;
        EXPECT_EQ(listed<Ball>(), scanned<Ball>()) << "after " << step;
    }
};

TEST_F(ComponentRegistryTest, ListsMatchAFullScanThroughEveryChange) {
    auto& city = rt.createObject("City");
    auto& a = rt.createObject("A", &city.transform());
    auto& b = rt.createObject("B", &city.transform());
    auto& level = rt.createObject("Level");
    add<Box>(a);
    add<Ball>(a);
    // Box and the base type are listed from here on; Ball only on its first request below.
    EXPECT_EQ(listed<Box>(), (std::vector<int>{1}));
    EXPECT_EQ(listed<Shape>(), (std::vector<int>{1, 2}));
    add<Box>(b);
    add<Ball>(level);
    // Filled by the step that adds a component in a frame and read by the step after it, so those
    // two steps must keep their order.
    Box* late = nullptr;

    // Each call makes a new object with a Script and runs one frame. The step is finished when
    // this returns, so capturing locals by reference is enough.
    auto script = [&](std::function<void()> step) {
        rt.createObject("Script").addComponent<Script>().step = std::move(step);
        frames(1);
    };
    // The steps build on each other: each starts from the state the one before left behind, so
    // moving or removing one changes what the later ones test.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"a deactivated", [&] { a.setActive(false); }},
        {"a reactivated (its entries keep their places)", [&] { a.setActive(true); }},
        {"the city deactivated", [&] { city.setActive(false); }},
        {"a component added under the inactive city", [&] { add<Box>(b); }},
        {"the level deactivated while the city is off", [&] { level.setActive(false); }},
        {"the city reactivated", [&] { city.setActive(true); }},
        {"the level reactivated after the later components", [&] { level.setActive(true); }},
        {"a moved under the inactive level", [&] {
             // The level goes off first, so the move itself is what makes a inactive and takes its
             // entries out of the lists.
             level.setActive(false);
             a.transform().setParent(&level.transform(), false);
         }},
        {"the level on again", [&] { level.setActive(true); }},
        {"a component disabled (still on an active object)", [&] { a.getComponent<Box>()->setEnabled(false); }},
        {"a component added in a frame", [&] { script([&] { late = &add<Box>(city); }); }},
        {"a component destroyed in a frame", [&] { script([&] { rt.destroy(*late); }); }},
        {"an object destroyed in a frame", [&] { script([&] { rt.destroy(b); }); }},
        {"an object deactivated and reactivated within a frame", [&] {
             script([&] {
                 level.setActive(false);
                 // Both balls, 2 on a and 4 on the level, are under the level by now, so the list
                 // has to drop them in mid-frame and not only at the frame's end.
                 EXPECT_EQ(listed<Ball>(), scanned<Ball>()) << "inside the frame";
                 level.setActive(true);
             });
         }},
        {"an object kept across scenes", [&] { rt.dontDestroyOnLoad(city); }},
    };
    expectSameAsScan("the start");
    for (const auto& [name, step] : steps) {
        step();
        expectSameAsScan(name);
    }
    // Box 6 was destroyed alone, and boxes 3 and 5 went with b. Box 1 is disabled but still
    // listed, because its object is active.
    EXPECT_EQ(listed<Shape>(), (std::vector<int>{1, 2, 4}));
}

TEST_F(ComponentRegistryTest, ASceneChangeEmptiesTheListsAndTheNewSceneFillsThem) {
    // The builder runs when the scene is opened, not here, so Street's box gets id 1 and Garage's
    // ball id 2.
    rt.scenes().add("Street", [this](kb::Runtime& r) { add<Box>(r.createObject("Kerb")); });
    rt.scenes().add("Garage", [this](kb::Runtime& r) { add<Ball>(r.createObject("Tyre")); });
    ASSERT_TRUE(rt.openScene("Street"));
    EXPECT_EQ(listed<Shape>(), (std::vector<int>{1}));
    ASSERT_TRUE(rt.loadScene("Garage"));
    // loadScene only requests the change; the frame carries it out.
    frames(1);
    EXPECT_EQ(listed<Shape>(), (std::vector<int>{2}));
    EXPECT_TRUE(rt.componentsOfType<Box>().empty());
}

// Each N is a type of its own, which gives the test as many component types as it needs.
template <int N>
class Tagged final : public kb::Component {
    KB_COMPONENT(Tagged)
};

TEST_F(ComponentRegistryTest, TypesPastTheListLimitAreStillAnsweredRight) {
    kb::LogCapture log;
    auto& on = rt.createObject("On");
    auto& off = rt.createObject("Off");
    off.setActive(false);
    // Two more than the limit, so the highest index is requested when the lists have already run
    // out.
    constexpr int kTypes = kb::ComponentRegistry::kMaxKinds + 2;
    auto requestAll = [&]<int... N>(std::integer_sequence<int, N...>) {
        (rt.componentsOfType<Tagged<N>>(), ...);
    };
    // The fold over the comma operator requests the types from 0 upwards, so Tagged<0> comes first
    // and Tagged<kTypes - 1> last.
    requestAll(std::make_integer_sequence<int, kTypes>{});
    EXPECT_TRUE(log.contains("component types listed", kb::LogLevel::Error));
    auto& first = on.addComponent<Tagged<kTypes - 1>>();
    // Sits on an inactive object between two active ones, so the answer past the limit must skip
    // it and still keep creation order.
    off.addComponent<Tagged<kTypes - 1>>();
    auto& second = on.addComponent<Tagged<kTypes - 1>>();
    on.addComponent<Tagged<0>>();
    auto beyond = rt.componentsOfType<Tagged<kTypes - 1>>().toVector();
    EXPECT_EQ(beyond, (std::vector<Tagged<kTypes - 1>*>{&first, &second}));
    EXPECT_EQ(rt.componentsOfType<Tagged<0>>().size(), 1u);
    rt.destroy(first);
    frames(1);
    EXPECT_EQ(rt.componentsOfType<Tagged<kTypes - 1>>().toVector(), (std::vector<Tagged<kTypes - 1>*>{&second}));
}

}  // namespace
