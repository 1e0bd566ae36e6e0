// The level countdown: its tick on game time, the text forms, the hurry
// warning and its start-up suppression, and "TimesUp" to the controller.

#include <algorithm>

#include <gtest/gtest.h>

#include "level/Timer.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

using kerbside::Timer;

namespace {

/// Counts the "TimesUp" messages it receives.
class TimesUpProbe : public kb::Component {
    KB_COMPONENT(TimesUpProbe)
public:
    int received = 0;
    void TimesUp() { ++received; }
    const kb::OperationTable& operations() const override {
        static const auto table = kb::OperationTable::of<TimesUpProbe>({{"TimesUp", &TimesUpProbe::TimesUp}});
        return table;
    }
};

class TimerTest : public kbtest::RuntimeFixture {
protected:
    void SetUp() override {
        kb::Runtime::BuildScope scope(rt);
        kb::GameObject& controller = rt.createObject("Controller");
        probe = &controller.addComponent<TimesUpProbe>();
        kb::GameObject& hud = rt.createObject("TimerText");
        text = &hud.addComponent<kb::Text>();
        hurry = &rt.createObject("HurryText");
        timer = &rt.createObject("Timer").addComponent<Timer>();
        timer->TimerText = text;
        timer->gController = controller;
        timer->HurryText = hurry;
    }
    TimesUpProbe* probe = nullptr;
    kb::Text* text = nullptr;
    kb::GameObject* hurry = nullptr;
    Timer* timer = nullptr;
};

}  // namespace

TEST(TimerFormat, ReadsUnitsAsSecondsOfATimeSpan) {
    struct Case {
        float units;
        bool checkPoint;
        const char* text;
    };
    const Case cases[] = {
        {18000, false, "05:00"},   {18000, true, "05:00:00"}, {17999.5f, false, "04:59"},
        {59, false, "00:00"},      {59, true, "00:00:59"},    {90061, true, "01:01:01"},  // a day wraps away
        {-4, false, "00:00"},      {-4, true, "00:00:00"},    {0, false, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Timer::format(c.units, c.checkPoint), c.text) << c.units;
}

TEST_F(TimerTest, EighteenThousandUnitsRunOutOnTheTick2572AfterFiveMinutes) {
    kb::LogCapture log;
    frames(1);
    timer->StartTimer(18000);
    EXPECT_EQ(text->text, "05:00");
    const double started = rt.time().time();
    double expiredAt = -1;
    while (rt.time().time() - started < 310) {
        frames(1);
        if (expiredAt < 0 && probe->received) expiredAt = rt.time().time() - started;
    }
    ASSERT_EQ(probe->received, 1);
    EXPECT_NEAR(expiredAt, 2572 * 7 / 60.0, 0.05);
    // 2572 ticks of 7 units; no tick after expiry.
    EXPECT_FLOAT_EQ(timer->CurrentTime, 18000.f - 2572 * 7);
    EXPECT_GT(timer->CurrentTime, -7.f);
    EXPECT_LE(timer->CurrentTime, 0.f);
    EXPECT_EQ(text->text, "00:00");
    EXPECT_TRUE(timer->isRunning);  // expired, not stopped
    EXPECT_EQ(log.count("Time's Up . . . . .. . . . .  ."), 1);
}

TEST_F(TimerTest, StartingTwiceKeepsOneTick) {
    frames(1);
    timer->StartTimer(18000);
    timer->StartTimer(18000);
    seconds(1.0);
    // 60 units per game second (to one tick), not twice that.
    EXPECT_NEAR(timer->CurrentTime, 18000 - 60, 7.5);
}

TEST_F(TimerTest, EveryIntervalRunsDownAtSixtyUnitsPerSecond) {
    // A non-positive interval falls back to one unit per tick, in the step as in the period.
    for (float interval : {7.f, 1.f, 30.f, 0.f, -5.f}) {
        SetUp();
        timer->Interval = interval;
        frames(1);
        timer->StartTimer(600);
        seconds(2.0);
        EXPECT_NEAR(timer->CurrentTime, 600 - 120, std::max(interval, 1.f) + 0.5f) << interval;
        seconds(9.0);
        EXPECT_EQ(probe->received, 1) << interval;  // ten seconds of units have run out
    }
}

TEST_F(TimerTest, HurryWarningWaitsForTheFirstFiveSecondsThenShowsOnce) {
    frames(1);
    EXPECT_FALSE(hurry->activeSelf());
    timer->StartTimer(690);
    timer->PauseTimer();  // hold the value inside the window
    seconds(4.5);
    EXPECT_FALSE(hurry->activeSelf());
    seconds(0.6);
    EXPECT_TRUE(hurry->activeSelf());
    EXPECT_TRUE(timer->isHurry);
    // Shown for 5 s, then hidden for one frame and, with the value still in
    // the window, shown again: the warning re-arms.
    const double shownAt = rt.time().time();
    while (hurry->activeSelf() && rt.time().time() - shownAt < 6) frames(1);
    EXPECT_NEAR(rt.time().time() - shownAt, 5.0, 0.1);
    EXPECT_FALSE(timer->isHurry);
    frames(1);
    EXPECT_TRUE(hurry->activeSelf());
    // A value above the window hides it at once.
    timer->CurrentTime = 800;
    frames(1);
    EXPECT_FALSE(hurry->activeSelf());
    EXPECT_FALSE(timer->isHurry);
}

TEST_F(TimerTest, AValueBelowTheWindowNeverWarns) {
    frames(1);
    timer->StartTimer(600);
    bool shown = false;
    for (int i = 0; i < 60 * 12; ++i) {
        frames(1);
        shown = shown || hurry->activeSelf();
    }
    EXPECT_FALSE(shown);
    EXPECT_EQ(probe->received, 1);
}

TEST_F(TimerTest, PassingThroughTheWindowWarnsOnceForFiveSeconds) {
    seconds(5.5);  // suppression over
    timer->StartTimer(760);
    int shownFrames = 0;
    int rises = 0;
    bool was = false;
    for (int i = 0; i < 60 * 12; ++i) {
        frames(1);
        const bool now = hurry->activeSelf();
        if (now && !was) ++rises;
        if (now) ++shownFrames;
        was = now;
    }
    EXPECT_EQ(rises, 1);
    EXPECT_NEAR(shownFrames / 60.0, 5.0, 0.1);
}
