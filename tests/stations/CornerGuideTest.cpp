// The corner guide names the corners the bus has not reached and the way to
// move for them, from where the open markers lie beside the body; the open
// spots pulse while another corner of their bay is touched.

#include <gtest/gtest.h>

#include <cstdlib>

#include "stations/CornerGuide.h"
#include "stations/MarkerLamp.h"
#include "tests/stations/MiniLevel.h"

namespace {

using kerbside::CornerGuide;

TEST(CornerGuideAdvice, TheLargerGapSaysWhichWayToMove) {
    // A 2.5 x 12 m body (half extents 1.25, 6), markers 0.5 m on a side.
    const kb::Vec2 body{1.25f, 6.f};
    struct Case {
        std::vector<CornerGuide::OpenCorner> open;
        const char* advice;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"front left", {-1.25f, 0, 9.f}, 0.25f}, {"front right", {1.25f, 0, 9.f}, 0.25f}},
         "Front left, front right: creep forward 3.0 m (tap W)"},
        {{{"rear left", {-1.25f, 0, -7.f}, 0.25f}, {"rear right", {1.25f, 0, -7.f}, 0.25f}},
         "Rear left, rear right: back up 1.0 m (R, tap W)"},
        // Standing too near the kerb on the right: the left pair lies out to the left.
        {{{"front left", {-2.2f, 0, 6.f}, 0.25f}, {"rear left", {-2.2f, 0, -6.f}, 0.25f}},
         "Front left, rear left: steer left"},
        // Short and a little right of the line: one corner ahead and out to the left.
        {{{"front left", {-1.6f, 0, 6.9f}, 0.25f}}, "Front left: creep forward 0.9 m (tap W)"},
        {{{"front left", {-2.4f, 0, 6.5f}, 0.25f}}, "Front left: steer left"},
        // Turned in the bay: one corner ahead, the opposite one behind.
        {{{"front left", {-1.25f, 0, 7.f}, 0.25f}, {"rear right", {1.25f, 0, -7.f}, 0.25f}},
         "Front left, rear right: straighten up"},
    };
    for (const Case& c : cases) EXPECT_EQ(CornerGuide::advice(c.open, body), c.advice);
    EXPECT_EQ(CornerGuide::cornerName("MarkerRearRight"), "rear right");
    EXPECT_EQ(CornerGuide::cornerName("Spot"), "corner");
}

class CornerGuideInBay : public kbtest::MiniLevel {
protected:
    void SetUp() override {
        build();
        kb::GameObject& readout = rt.createObject("Readout");
        kb::GameObject& panel = rt.createObject("GuidePanel", &readout.transform());
        text = &panel.addComponent<kb::Text>();
        guide = &readout.addComponent<CornerGuide>();
        guide->Panel = panel;
        guide->Label = *text;
        this->panel = &panel;
    }
    /// The metres the guide asks for, -1 without a figure.
    double metres() const {
        const auto at = text->text.find(" m (");
        if (at == std::string::npos) return -1;
        const auto from = text->text.rfind(' ', at - 1);
        return std::atof(text->text.substr(from + 1, at - from - 1).c_str());
    }
    int pulsing() {
        int n = 0;
        for (auto& marker : pickupBay().parking)
            if (auto* lamp = marker->gameObject().getComponentInChildren<kerbside::MarkerLamp>()) n += lamp->isPulsing();
        return n;
    }
    kb::Text* text = nullptr;
    kb::GameObject* panel = nullptr;
    CornerGuide* guide = nullptr;
};

TEST_F(CornerGuideInBay, ItSaysWhatTheMarkersNeedAndTheOpenSpotsPulse) {
    placeBus(pickStop(), -30.f);  // well short: nothing touched, nothing said
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(pulsing(), 0);

    placeBus(pickStop(), -3.f);  // three metres short: the rear pair lies under the body
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text.rfind("Front left, front right: creep forward", 0), 0u) << text->text;
    EXPECT_NEAR(metres(), 3.0, 0.7) << text->text;
    EXPECT_EQ(pulsing(), 2) << "the open front pair";

    placeBus(pickStop(), 2.5f);  // past the bay
    EXPECT_EQ(text->text.rfind("Rear left, rear right: back up", 0), 0u) << text->text;
    EXPECT_NEAR(metres(), 2.5, 0.7) << text->text;

    placeBus(pickStop(), 0, 1.3f);  // too far toward the kerb: the kerb-side pair only
    EXPECT_EQ(text->text, "Front left, rear left: steer left");

    placeBus(pickStop(), 0.3f, -0.2f);  // right: the parking panel's turn, the guide goes
    ASSERT_EQ(kerbside::PerfectParking::counter, 4);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(pulsing(), 0);
}

}  // namespace
