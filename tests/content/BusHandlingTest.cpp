// Every shipped bus placed by keyboard, as a player parks it in a bay: the
// brake key stops it within a short distance, lifting off the throttle stops
// it within a few metres at walking pace, a short tap of W from a standstill
// creeps a short step, reverse gets going at once, and P
// holds it still, on the steepest climb too. Figures in game time; the
// handling figures tool (bench/HandlingFigures.cpp) prints them all.

#include <gtest/gtest.h>

#include "content/buses/BusCatalogue.h"
#include "platform/core/Log.h"
#include "tests/content/HandlingProbe.h"

namespace {

class BusHandling : public ::testing::TestWithParam<size_t> {
protected:
    static const content::BusSpec& spec() { return content::shippedBuses().at(GetParam()); }
    void SetUp() override { kb::Log::setQuiet(true); }
    void TearDown() override { kb::Log::setQuiet(false); }
};

TEST_P(BusHandling, TheBrakeKeyAndLiftingOffStopItWithinTheirDistances) {
    kbtest::HandlingProbe probe(spec());
    struct Case {
        float kmh;
        double brakeMetres;  // the brake key held from a steady speed
    };
    for (const Case& c : {Case{10, 0.8}, Case{30, 6.0}, Case{50, 14.0}}) {
        SCOPED_TRACE(c.kmh);
        const double d = probe.stoppingDistance(c.kmh);
        EXPECT_GT(d, 0) << "stopped";
        EXPECT_LT(d, c.brakeMetres);
    }
    // Off the throttle at walking pace the bus stops within about half its length.
    const double coast = probe.coastingDistance(10);
    EXPECT_GT(coast, 0) << "stopped";
    EXPECT_LT(coast, 5.0);
    EXPECT_LT(probe.coastingDistance(5), 1.5);
}

TEST_P(BusHandling, ATapOfWFromAStandstillCreepsAShortStepThatGrowsWithTheTap) {
    kbtest::HandlingProbe probe(spec());
    struct Case {
        double seconds, atMost;  // W held, metres the bus may move at most
    };
    double last = 0;
    for (const Case& c : {Case{0.2, 0.2}, Case{0.4, 0.5}, Case{0.8, 1.0}}) {
        SCOPED_TRACE(c.seconds);
        const double d = probe.tapDistance(c.seconds);
        EXPECT_GT(d, last) << "a longer tap goes further";
        EXPECT_LT(d, c.atMost);
        last = d;
    }
}

TEST_P(BusHandling, ReverseBacksAtWalkingPaceWithinASecondAndAQuarter) {
    kbtest::HandlingProbe probe(spec());
    const double t = probe.reverseTime(5);
    EXPECT_GT(t, 0) << "it backs up";
    EXPECT_LT(t, 1.25);
}

TEST_P(BusHandling, ParkHoldsItStillOnTheFlatAndOnAnEightDegreeClimb) {
    kbtest::HandlingProbe flat(spec());
    const double rollOut = flat.parkedRollOut(10);  // P pressed while rolling
    EXPECT_GT(rollOut, 0) << "P stops a rolling bus";
    EXPECT_LT(rollOut, 1.0);
    EXPECT_LT(flat.parkedCreep(30), 0.01);
    kbtest::HandlingProbe hill(spec(), 8.f);
    EXPECT_LT(hill.parkedCreep(30), 0.01) << "no creep in P over 30 s of game time";
    // In drive with no key held the climb is real: the bus rolls back.
    const kb::Vec3 from = hill.position();
    hill.steps(static_cast<int>(5 / kbtest::HandlingProbe::kStep));
    EXPECT_GT(glm::length(hill.position() - from), 1.0);
}

INSTANTIATE_TEST_SUITE_P(ShippedBuses, BusHandling, ::testing::Range<size_t>(0, content::shippedBuses().size()),
                         [](const auto& info) {
                             std::string name;
                             for (char ch : content::shippedBuses().at(info.param).name)
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

}  // namespace
