// The bay's corner spots and the corner read-out follow the markers the bus
// touches: none lit before it arrives, the kerb-side pair when it stands too
// far toward the kerb, all four when it stands right.

#include <gtest/gtest.h>

#include "stations/MarkerCountDisplay.h"
#include "stations/MarkerLamp.h"
#include "tests/stations/MiniLevel.h"

namespace {

using kerbside::PerfectParking;

class MarkerLamps : public kbtest::MiniLevel {
protected:
    int litSpots() {
        int lit = 0;
        for (auto& marker : pickupBay().parking) {
            auto* lamp = marker->gameObject().getComponentInChildren<kerbside::MarkerLamp>();
            EXPECT_TRUE(lamp) << marker->gameObject().name();
            if (!lamp) continue;
            const bool shownLit = lamp->spot->material() == lamp->lit.get();
            EXPECT_EQ(shownLit, lamp->isLit());
            lit += shownLit ? 1 : 0;
        }
        return lit;
    }
};

TEST_F(MarkerLamps, SpotsAndTheReadoutCountTheTouchedCorners) {
    build();
    kb::GameObject& readout = rt.createObject("Readout");
    kb::GameObject& shown = rt.createObject("CountPanel", &readout.transform());
    auto& text = shown.addComponent<kb::Text>();
    auto& display = readout.addComponent<kerbside::MarkerCountDisplay>();
    display.Panel = shown;
    display.Label = text;

    placeBus(pickStop(), -30.f);  // well short of the bay
    EXPECT_EQ(litSpots(), 0);
    EXPECT_FALSE(shown.activeSelf());

    placeBus(pickStop(), 0, 1.3f);  // too far toward the kerb: only the kerb-side pair
    ASSERT_EQ(PerfectParking::counter, 2);
    EXPECT_EQ(litSpots(), 2);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_EQ(text.text, "Corners 2/4");

    placeBus(pickStop(), 0.3f, -0.2f);
    ASSERT_EQ(PerfectParking::counter, 4);
    EXPECT_EQ(litSpots(), 4);
    EXPECT_EQ(text.text, "Corners 4/4");

    placeBus(pickStop(), -30.f);  // driven off again: dark and hidden
    EXPECT_EQ(litSpots(), 0);
    EXPECT_FALSE(shown.activeSelf());
}

}  // namespace
