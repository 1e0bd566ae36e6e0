// Destruction requested during callbacks takes effect at the end of the frame;
// handles read as empty afterwards; finding sees active objects only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/Recorder.h"
#include "tests/support/RuntimeFixture.h"

using ::testing::ElementsAre;
using kbtest::Journal;
using kbtest::Recorder;

namespace {

// Requests destruction from a callback, between frames or after a delay, then runs frames and
// checks what is left. Handles show whether an object or component still exists, and the journal
// that the Recorder components write shows which hooks ran. The last test is about lookups instead
// and compares the finding calls with and without inactive objects.
class Destruction : public kbtest::RuntimeFixture {};

// Destroys every object of a list from its own update, itself included.
struct Killer : kb::Component {
    KB_COMPONENT(Killer)
public:
    // Handles rather than pointers, so an entry whose object is already gone tests false and is
    // skipped.
    std::vector<kb::Handle<kb::GameObject>> victims;

protected:
    void onUpdate() override {
        // The loop keeps reading this component's own member after its own object was passed to
        // destroy. That works because the object stays until the end of the frame.
        for (auto& v : victims)
            if (v) runtime().destroy(*v);
    }
};

TEST_F(Destruction, DestroyingDuringUpdateKeepsTheFrameSafe) {
    std::vector<kb::Handle<kb::GameObject>> objs;
    std::vector<kb::Handle<Recorder>> recs;
    for (int i = 0; i < 4; ++i) {
        std::string name = "O";
        name += std::to_string(i);  // (operator+ on a literal trips a GCC 12 false warning)
        auto& o = rt.createObject(name);
        recs.emplace_back(o.addComponent<Recorder>(journal, std::to_string(i)));
        objs.emplace_back(o);
    }
    // The killer sits on the second of four objects, so its victims include objects made before
    // it, after it and its own.
    auto& killer = objs[1]->addComponent<Killer>();
    killer.victims = objs;
    frames(1);
    for (auto& h : objs) EXPECT_FALSE(h) << "destroyed at the end of the frame";
    for (auto& h : recs) EXPECT_FALSE(h);
    EXPECT_EQ(rt.findObjectOfType<Recorder>(), nullptr);
    int destroyed = 0;
    // Each matching line adds one, so a total of 4 means every recorder got its destroy hook, and
    // none got it twice.
    for (auto& line : journal) destroyed += line.ends_with(":destroy");
    EXPECT_EQ(destroyed, 4);
    frames(2);  // nothing dangles in the update lists
}

TEST_F(Destruction, ChildrenGoWithTheirParentAndComponentsCanGoAlone) {
    auto& parent = rt.createObject("P");
    auto& child = rt.createObject("C", &parent.transform());
    kb::Handle<kb::GameObject> childHandle(child);
    EXPECT_EQ(parent.getComponent<Recorder>(), nullptr);  // asked before any is there
    auto& a = parent.addComponent<Recorder>(journal, "a");
    EXPECT_EQ(parent.getComponent<Recorder>(), &a) << "the earlier answer must not stand once one joins";
    auto& b = parent.addComponent<Recorder>(journal, "b");
    kb::Handle<Recorder> ha(a);

    rt.destroy(a);
    EXPECT_TRUE(ha) << "still there until the end of the frame";
    // A component waiting for destruction still answers lookups until the frame ends.
    EXPECT_EQ(parent.getComponent<Recorder>(), &a);
    frames(1);
    EXPECT_FALSE(ha);
    EXPECT_EQ(parent.getComponents<Recorder>().size(), 1u);
    EXPECT_EQ(parent.getComponent<Recorder>(), &b) << "the first one left: the next is the answer";

    // Only the parent is passed to destroy; the child's handle must empty with it.
    rt.destroy(parent);
    frames(1);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(rt.find("C"), nullptr);
}

TEST_F(Destruction, DelayedDestroyUsesGameTime) {
    auto& o = rt.createObject("O");
    kb::Handle<kb::GameObject> h(o);
    rt.destroy(o, 1.0);
    // The scale changes after the request, yet the delay follows it: 1 s of game time at 0.5 takes
    // 2 s of real time. After 1.9 s only 0.95 s have passed, after 2.1 s it is 1.05 s.
    rt.time().setTimeScale(0.5);
    seconds(1.9);
    EXPECT_TRUE(h);
    seconds(0.2);
    EXPECT_FALSE(h);
}

TEST_F(Destruction, OnDestroyOnlyForCreatedComponents) {
    auto& o = rt.createObject("O");
    // The object goes inactive before the component joins, so the component is never created and
    // owes no destroy hook.
    o.setActive(false);
    o.addComponent<Recorder>(journal, "never");
    rt.destroy(o);
    frames(1);
    EXPECT_TRUE(journal.empty());
}

TEST(Finding, ActiveObjectsOnlyUnlessAsked) {
    // Declared before the runtime, so it is destroyed after it and recorders can still write to it
    // while the runtime shuts down.
    Journal j;
    kb::Runtime rt;
    auto& off = rt.createObject("Hidden");
    // Both objects carry the tag and the hidden one was made first, so a lookup that forgot to
    // check activity could return the wrong one.
    off.setTag("Player");
    off.addComponent<Recorder>(j, "off");
    off.setActive(false);
    auto& on = rt.createObject("Shown");
    on.setTag("Player");
    auto& child = rt.createObject("Kid", &on.transform());
    auto& rec = child.addComponent<Recorder>(j, "on");

    EXPECT_EQ(rt.findObjectOfType<Recorder>(), &rec);
    EXPECT_EQ(rt.findObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(rt.findObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(rt.findWithTag("Player"), &on);
    EXPECT_EQ(rt.find("Hidden"), nullptr);
    EXPECT_EQ(on.transform().find("Kid"), &child.transform());
    EXPECT_EQ(on.getComponentInChildren<Recorder>(), &rec);
    EXPECT_EQ(child.getComponentInParent<Recorder>(), &rec);
    // With the child off, the component search skips it unless asked to include inactive objects.
    child.setActive(false);
    EXPECT_EQ(on.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(on.getComponentInChildren<Recorder>(true), &rec);
    EXPECT_EQ(on.transform().find("Kid"), &child.transform()) << "child lookup by name includes inactive";
    EXPECT_EQ(on.transform().find("Nobody"), nullptr);
}

}  // namespace
