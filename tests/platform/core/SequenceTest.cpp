// Timed sequences: game-time waits, frame waits, conditions, stop by name,
// and never resuming once their component is gone or its object inactive.

#include <gtest/gtest.h>

#include "tests/support/RuntimeFixture.h"

namespace {

// Runs coroutines that belong to a component and follows them through what they write: a log of
// steps passed, or a counter raised once per resume. The runtime resumes them as frames advance,
// and the tests check on which frame each wait ends and what stops a sequence for good.
struct Steps : kb::Component {
    KB_COMPONENT(Steps)
public:
    std::vector<std::string> log;
    bool flag = false;

    kb::Sequence Timed() {
        log.push_back("begin");
        co_await kb::waitSeconds(1.0);
        log.push_back("after 1s");
        co_await kb::nextFrame();
        log.push_back("next frame");
        // The condition reads the member each time it is checked, so setting flag from outside is
        // enough to let the sequence go on.
        co_await kb::waitUntil([this] { return flag; });
        log.push_back("flag");
    }
    // Counts once at the start and once per frame after that. The pointer is used after every
    // wait, so its target must live as long as the sequence runs.
    kb::Sequence Forever(int* counter) {
        for (;;) {
            ++*counter;
            co_await kb::nextFrame();
        }
    }
};

class Sequences : public kbtest::RuntimeFixture {
protected:
    Steps& make() { return rt.createObject("S").addComponent<Steps>(); }
};

TEST_F(Sequences, WaitsAreOnGameTimeFramesAndConditions) {
    auto& s = make();
    rt.time().setTimeScale(0.01);
    s.startSequence("Timed", s.Timed());
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
    seconds(99.5);
    EXPECT_EQ(s.log.size(), 1u) << "1 s of game time at 0.01 is 100 s of real time";
    // Stops on the very frame that ends the wait, so the frame wait after it can be checked on its
    // own. The guard ends the loop if the wait never does.
    int guard = 0;
    while (s.log.size() == 1 && ++guard < 100) frames(1);
    EXPECT_NEAR(rt.time().time(), 1.0, 0.001);
    ASSERT_EQ(s.log.size(), 2u);
    frames(1);
    EXPECT_EQ(s.log.size(), 3u) << "the frame wait ends on the next frame";
    // Without the flag the condition holds the sequence for as many frames as pass.
    frames(10);
    EXPECT_EQ(s.log.size(), 3u);
    EXPECT_TRUE(s.isSequenceRunning("Timed"));
    s.flag = true;
    frames(1);
    EXPECT_EQ(s.log.back(), "flag");
    frames(1);
    EXPECT_FALSE(s.isSequenceRunning("Timed"));
}

TEST_F(Sequences, StopByNameOrAll) {
    auto& s = make();
    int a = 0, b = 0;
    s.startSequence("A", s.Forever(&a));
    s.startSequence("B", s.Forever(&b));
    frames(3);
    s.stopSequence("A");
    frames(3);
    // 1 at the start plus 3 frames makes 4, and the stop freezes it there. The other one runs 3
    // frames more and reaches 7.
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 7);
    s.stopAllSequences();
    frames(3);
    EXPECT_EQ(b, 7);
}

TEST_F(Sequences, EndWithTheirComponentOrItsObjectsActivity) {
    int a = 0, b = 0;
    auto& s1 = make();
    s1.startSequence("F", s1.Forever(&a));
    // Both components use the name "F"; a name belongs to its component, so the two run side by
    // side.
    auto& s2 = make();
    s2.startSequence("F", s2.Forever(&b));
    frames(2);
    rt.destroy(s1);
    s2.gameObject().setActive(false);
    frames(1);  // s1 still updates this frame; destroyed at its end
    int aAfter = a;
    frames(5);
    EXPECT_EQ(a, aAfter);
    // 1 at the start plus 2 frames makes 3; the frame after the deactivation adds nothing.
    EXPECT_EQ(b, 3) << "deactivation ends sequences at once";
    s2.gameObject().setActive(true);
    frames(2);
    EXPECT_EQ(b, 3) << "they do not come back";
}

}  // namespace
