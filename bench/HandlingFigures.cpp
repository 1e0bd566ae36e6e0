// The handling figures of every shipped bus, driven headless in game time
// through the player's driving controls and keys: stopping distance from 10,
// 30 and 50 km/h with the brake key (S), how far the bus rolls on from 10 km/h
// with every key up, reverse from standstill to 5 km/h (R, then W held), how
// far it runs on when P is pressed at 10 km/h, and how far it creeps in P over
// 30 s on a flat road and on climbs of 5 and 8 degrees (the city's roads are
// flat), and how far a tap of W for 0.2, 0.4 and 0.8 s moves it from standstill.
//
//   build/bench/kb_handling_figures [buses.json]

#include <cstdio>
#include <exception>

#include "content/buses/BusCatalogue.h"
#include "platform/core/Log.h"
#include "tests/content/HandlingProbe.h"

int main(int argc, char** argv) {
    kb::Log::setQuiet(true);
    try {
        const std::vector<content::BusSpec> buses =
            argc > 1 ? content::loadBusCatalogue(argv[1]) : content::shippedBuses();
        std::printf("%-14s %8s %8s %8s %9s %9s %9s %9s %9s %9s %9s %9s %9s\n", "bus", "stop10 m", "stop30 m",
                    "stop50 m", "coast10 m", "rev0-5 s", "P@10 m", "creep0 m", "creep5 m", "creep8 m", "tap.2 m",
                    "tap.4 m", "tap.8 m");
        for (const content::BusSpec& spec : buses) {
            kbtest::HandlingProbe flat(spec);
            const double s10 = flat.stoppingDistance(10);
            const double s30 = flat.stoppingDistance(30);
            const double s50 = flat.stoppingDistance(50);
            const double coast = flat.coastingDistance(10);
            const double rev = flat.reverseTime(5);
            const double rollOut = flat.parkedRollOut(10);
            const double creep0 = flat.parkedCreep(30);
            double taps[3];
            const double tapSeconds[3] = {0.2, 0.4, 0.8};
            for (int i = 0; i < 3; ++i) taps[i] = flat.tapDistance(tapSeconds[i]);
            double creep[2];
            const float slopes[2] = {5.f, 8.f};
            for (int i = 0; i < 2; ++i) {
                kbtest::HandlingProbe hill(spec, slopes[i]);
                creep[i] = hill.parkedCreep(30);
            }
            std::printf("%-14s %8.2f %8.2f %8.2f %9.2f %9.2f %9.2f %9.3f %9.3f %9.3f %9.2f %9.2f %9.2f\n",
                        spec.name.c_str(), s10, s30, s50, coast, rev, rollOut, creep0, creep[0], creep[1], taps[0],
                        taps[1], taps[2]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kb_handling_figures: %s\n", e.what());
        return 1;
    }
    return 0;
}
