// The weather of a level and the menu's sky: the road surface draw, the rain
// cycle on game time, what rain switches, lightning, the sky rotation, the
// menu presets and the scene settings each scene starts from.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "level/GameplayController.h"
#include "level/InnerCamera.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/sky/TimeOfDaySky.h"
#include "tests/support/RuntimeFixture.h"
#include "world/RainLights.h"
#include "world/SelectionMenuController.h"
#include "world/SkyboxRotation.h"
#include "world/TimeLineController.h"
#include "world/WetRoads.h"

using kerbside::TimeLineController;

namespace {

/// A level's weather: roads, the rain objects, the sky and a bus with windscreen rain.
class WeatherFixture : public kbtest::RuntimeFixture {
protected:
    // Builds the whole scene inside one scope, so that references are set before the components'
    // hooks need them, then runs a frame to start it. The frame has to come before cancelInvoke,
    // which can only remove a call that is already scheduled.
    void SetUp() override {
        {
            kb::Runtime::BuildScope scope(rt);
            gc = &rt.createObject("Controller").addComponent<kerbside::GameplayController>();
            kb::GameObject& bus = rt.createObject("Bus");
            auto& inner = rt.createObject("InnerCamera", &bus.transform()).addComponent<kerbside::InnerCamera>();
            // The timeline is not handed this object. It hangs below the bus's inner camera, and
            // the bus is known to the gameplay controller, so the rain code has to find it through
            // the scene.
            rainWindow = &rt.createObject("RainWindow", &inner.transform());
            rainWindow->setActive(false);
            inner.RainWindow = *rainWindow;
            gc->currentVehicle = bus;
            sky = &rt.createObject("Sky").addComponent<kb::TimeOfDaySky>();
            rain = &rt.createObject("RainParticles");
            rainyLight = &rt.createObject("RainyLight");
            rain->setActive(false);
            rainyLight->setActive(false);
            for (int i = 0; i < 3; ++i) roads.push_back(&rt.createObject("Road").addComponent<kb::MeshRenderer>());
            // Only the middle road gets a surface, so the tests cover both a road with an empty
            // material list and one whose material must be kept or replaced.
            roads[1]->materials.push_back(std::make_shared<kb::Material>("Old"));
            timeline = &rt.createObject("TimeLine").addComponent<TimeLineController>();
            timeline->RainParticles = *rain;
            timeline->RainyLight = *rainyLight;
            timeline->time = *sky;
            for (auto* r : roads) timeline->road.push_back(*r);
        }
        frames(1);
        gc->cancelInvoke("DisplayObjective");  // no mission dialog: time runs at scale 1
    }
    // True only when the flag and all three objects agree. A half-switched state therefore reads
    // as not raining, so a test that needs everything off has to check each part itself.
    bool raining() const {
        return timeline->isRaining && rain->activeSelf() && rainyLight->activeSelf() && rainWindow->activeSelf();
    }
    /// Game seconds after the start at which the rain changed, up to a game time.
    std::vector<double> changesUntil(double until) {
        // Times are absolute game times, read after the frame in which the change showed, so each
        // can be up to one frame (1/60 s, about 0.017) late. The loop may also end up to one frame
        // past the limit.
        std::vector<double> at;
        bool was = raining();
        while (rt.time().time() < until) {
            frames(1);
            if (raining() != was) at.push_back(rt.time().time());
            was = raining();
        }
        return at;
    }

    kb::LogCapture log;
    kerbside::GameplayController* gc = nullptr;
    kb::GameObject* rainWindow = nullptr;
    kb::TimeOfDaySky* sky = nullptr;
    kb::GameObject* rain = nullptr;
    kb::GameObject* rainyLight = nullptr;
    std::vector<kb::MeshRenderer*> roads;
    TimeLineController* timeline = nullptr;
};

}  // namespace

TEST_F(WeatherFixture, RainStartsAt80sAndTogglesEvery60sOfGameTime) {
    // Ending at 270 leaves exactly four changes: on at 80, off at 140, on at 200, off at 260. The
    // next would come at 320.
    const auto at = changesUntil(270);
    ASSERT_EQ(at.size(), 4u);
    const double expected[] = {80, 140, 200, 260};
    // The tolerance of 0.02 is just above one frame of 0.0167 s, the delay with which a change can
    // be noticed.
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], expected[i], 0.02) << i;
}

TEST_F(WeatherFixture, RainSwitchesTheSkyShadowsAndEffectsBothWays) {
    auto& settings = rt.get<kb::RenderSettings>();
    // Called directly, with no frame afterwards, so every effect checked below has to be switched
    // within the call.
    timeline->StartRain();
    EXPECT_TRUE(raining());
    EXPECT_FLOAT_EQ(sky->atmosphereFogginess, 0.5f);
    EXPECT_FLOAT_EQ(sky->cloudBrightness, 0.5f);
    EXPECT_FLOAT_EQ(settings.shadowDistance, 0.f);
    timeline->StopRain();
    EXPECT_FALSE(timeline->isRaining);
    // Each object is checked by itself, since raining() would already be false with just one of
    // them off.
    EXPECT_FALSE(rain->activeSelf() || rainyLight->activeSelf() || rainWindow->activeSelf());
    EXPECT_FLOAT_EQ(sky->atmosphereFogginess, 0.f);
    EXPECT_FLOAT_EQ(sky->cloudBrightness, 1.f);
    EXPECT_FLOAT_EQ(settings.shadowDistance, 120.f);
}

TEST_F(WeatherFixture, PausedAtOneHundredthAMinuteOfRealTimeMovesTheScheduleSixTenths) {
    seconds(70);  // game time about 70 s
    // At this scale 60 real seconds add 60 * 0.01 = 0.6 s of game time, from about 70 to 70.6,
    // which is still short of the first rain at 80. A schedule kept in real time would have
    // started it during the pause.
    rt.time().setTimeScale(0.01);
    const double before = rt.time().time();
    seconds(60);
    EXPECT_NEAR(rt.time().time() - before, 0.6, 1e-6);
    EXPECT_FALSE(raining());
    rt.time().setTimeScale(1);
    const auto at = changesUntil(100);
    ASSERT_FALSE(at.empty());
    EXPECT_NEAR(at.front(), 80.0, 0.02);  // still at 80 s of game time, 60.6 s of real time later
}

TEST_F(WeatherFixture, ALevelShorterThan80sNeverSeesRain) {
    // The last frame ends at 79.917 s at the latest, so the rain due at 80 cannot slip in.
    EXPECT_TRUE(changesUntil(79.9).empty());
    EXPECT_FALSE(raining());
}

TEST_F(WeatherFixture, OneRoadMaterialOnEveryRoadAndAnEmptyListChangesNothing) {
    // Made at start with no candidates: the roads keep what they had.
    EXPECT_TRUE(roads[0]->materials.empty());
    EXPECT_EQ(roads[1]->material()->name, "Old");

    // With one candidate the draw has only one possible result, so the outcome is certain. The
    // roads without any material must receive it as well.
    auto only = std::make_shared<kb::Material>("Only");
    timeline->RoadMat = {only};
    timeline->ChangeRoadMaterial();
    for (auto* r : roads) EXPECT_EQ(r->material(), only.get());

    // Several candidates: every road gets the same draw, and each candidate comes up.
    timeline->RoadMat = {std::make_shared<kb::Material>("A"), std::make_shared<kb::Material>("B"),
                         std::make_shared<kb::Material>("C")};
    std::set<kb::Material*> drawn;
    // If the draw is even, 60 rounds miss a given one of three materials with a chance of
    // (2/3)^60, roughly 3 in 100 billion, so the check for all three does not fail by bad luck.
    for (int i = 0; i < 60; ++i) {
        timeline->ChangeRoadMaterial();
        for (auto* r : roads) EXPECT_EQ(r->material(), roads[0]->material());
        drawn.insert(roads[0]->material());
    }
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(WeatherFixture, WetRoadsWhileTheRainShowsThenTheDrawnSurfaceComesBack) {
    auto dry = std::make_shared<kb::Material>("Dry");
    // A single candidate again, so the surface that must return after the rain is known in
    // advance.
    timeline->RoadMat = {dry};
    timeline->ChangeRoadMaterial();
    auto wet = std::make_shared<kb::Material>("Wet");
    {
        kb::Runtime::BuildScope scope(rt);
        // Placed under the rain particles, which are inactive at this point: the component becomes
        // active only when StartRain shows its parent, and inactive again when StopRain hides it.
        auto& wetRoads = rt.createObject("Wet", &rain->transform()).addComponent<kerbside::WetRoads>();
        wetRoads.wet = wet;
        for (auto* r : roads) wetRoads.road.push_back(*r);
    }
    timeline->StartRain();
    for (auto* r : roads) EXPECT_EQ(r->material(), wet.get());
    timeline->StopRain();
    for (auto* r : roads) EXPECT_EQ(r->material(), dry.get());
}

// Adds nothing to the bare runtime; each test builds just the objects it needs.
class SkyEffects : public kbtest::RuntimeFixture {};

TEST_F(SkyEffects, LightningWaitsItsRestThenFlashesTwice) {
    kb::Light* light = nullptr;
    {
        kb::Runtime::BuildScope scope(rt);
        light = &rt.createObject("Flash").addComponent<kb::Light>();
        // Starts dark, like the last value the loop compares with, so the first recorded edge is
        // the first flash.
        light->intensity = 0;
        auto& lightning = rt.createObject("Storm").addComponent<kerbside::RainLights>();
        lightning.rLight = *light;
        // These give the expected times: a rest of 2 s, then on, off, on, off in steps of 0.1 s
        // (2.0 to 2.3). The next rest counts from the last switch-off, so the second cycle begins
        // at 4.3.
        lightning.maxTime = 2.f;
        lightning.minTime = 0.1f;
        lightning.maxIntensity = 4.f;
    }
    // Sampled in 1 ms frames (a wait resumes on the first frame past its end):
    // the intensity over the first cycles, as on/off edges.
    std::vector<std::pair<double, float>> edges;
    float last = 0;
    while (rt.time().time() < 4.6) {
        // Each wait can end up to one frame late and the delays add up. Seven waits at 1 ms stay
        // below the tolerance of 0.01, whereas 60 fps frames would exceed it with the first wait.
        frames(1, 0.001);
        if (light->intensity != last) edges.emplace_back(rt.time().time(), light->intensity);
        last = light->intensity;
    }
    const double t[] = {2.0, 2.1, 2.2, 2.3, 4.3, 4.4, 4.5, 4.6};
    // Seven and not eight: the last edge is due at 4.6, just where sampling stops, and may fall
    // outside.
    ASSERT_GE(edges.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(edges[i].first, t[i], 0.01) << i;
        EXPECT_FLOAT_EQ(edges[i].second, i % 2 == 0 ? 4.f : 0.f) << i;
    }
}

TEST_F(SkyEffects, SkyTurnsFromItsRotationAtItsSpeed) {
    rt.get<kb::RenderSettings>().sky.rotation = 30.f;
    auto& turn = rt.createObject("Sky").addComponent<kerbside::SkyboxRotation>();
    turn.RotationSpeed = 2.f;
    frames(1);  // starts and reads 30, then turns
    seconds(10);
    // The first frame turns too: 30 + 2 * 10 + 2 / 60 = 50.033. The tolerance of 0.01 is smaller
    // than that frame's share of 0.033, so losing it would show.
    EXPECT_NEAR(rt.get<kb::RenderSettings>().sky.rotation, 30.f + 2.f * (10.f + 1.f / 60.f), 0.01f);
}

namespace {

class MenuSkyFixture : public kbtest::RuntimeFixture {
protected:
    void SetUp() override {
        kb::Runtime::BuildScope scope(rt);
        sky = &rt.createObject("Sky").addComponent<kb::TimeOfDaySky>();
        rain = &rt.createObject("Rain");
        storm = &rt.createObject("Storm");
        menu = &rt.createObject("Menu").addComponent<kerbside::SelectionMenuController>();
        menu->skyComponent = *sky;
        menu->RainParticles = *rain;
        menu->ThunderStorm = *storm;
    }
    kb::TimeOfDaySky* sky = nullptr;
    kb::GameObject* rain = nullptr;
    kb::GameObject* storm = nullptr;
    kerbside::SelectionMenuController* menu = nullptr;
};

}  // namespace

TEST_F(MenuSkyFixture, TimeOfDayOptions) {
    // Values outside 0 to 3 get the same hour as option 1.
    const std::pair<int, float> cases[] = {{0, 6.5f}, {1, 14.5f}, {2, 17.8f}, {3, 20.f}, {4, 14.5f}, {-1, 14.5f}};
    for (auto [value, hours] : cases) {
        // Reset each time, because neighbouring rows expect the same 14.5 and a call that did
        // nothing would otherwise pass on the previous row's value.
        sky->timeOfDay = 0;
        menu->TimeLine(value);
        EXPECT_FLOAT_EQ(sky->timeOfDay, hours) << value;
    }
}

TEST_F(MenuSkyFixture, WeatherOptions) {
    struct Case {
        int value;
        float sun;
        bool fog;
        float density;
        bool rain;
    };
    // The order matters, as settings carry over from row to row: 0 follows 1 to show that fog,
    // rain and storm are taken back, and 1 returns after 3 to show that they come on again. The
    // unknown value 7 expects the same as 3.
    const Case cases[] = {{1, 0.15f, true, 0.009f, true},    {0, 1.2f, false, 0, false}, {2, 0.15f, true, 0.0092f, false},
                          {3, 0.7f, false, 0, false},        {1, 0.15f, true, 0.009f, true}, {7, 0.7f, false, 0, false}};
    auto& settings = rt.get<kb::RenderSettings>();
    for (const auto& c : cases) {
        menu->WeatherSelection(c.value);
        EXPECT_FLOAT_EQ(sky->sunIntensity, c.sun) << c.value;
        EXPECT_EQ(settings.fog, c.fog) << c.value;
        // Mode and density are compared only with fog on; the 0 in the other rows is a filler that
        // is never read.
        if (c.fog) {
            EXPECT_EQ(settings.fogMode, kb::FogMode::Exponential) << c.value;
            EXPECT_FLOAT_EQ(settings.fogDensity, c.density) << c.value;
        }
        EXPECT_EQ(rain->activeSelf(), c.rain) << c.value;
        // The storm has no column of its own because it must follow the rain in every preset;
        // preset 2 has fog without either.
        EXPECT_EQ(storm->activeSelf(), c.rain) << c.value;
    }
}

TEST_F(MenuSkyFixture, TheLaterOfWeatherOneAndATimeOfDaySetsTheHour) {
    menu->WeatherSelection(1);
    menu->TimeLine(2);
    EXPECT_FLOAT_EQ(sky->timeOfDay, 17.8f);
    menu->TimeLine(2);
    menu->WeatherSelection(1);
    // 6.3 is the weather's own hour and differs from the 6.5 of time option 0.
    EXPECT_FLOAT_EQ(sky->timeOfDay, 6.3f);
    // Other weathers leave the hour alone.
    menu->WeatherSelection(2);
    EXPECT_FLOAT_EQ(sky->timeOfDay, 6.3f);
}

TEST_F(SkyEffects, EachSceneStartsWithoutTheLastOnesFogShadowsOrSkyRotation) {
    std::vector<std::tuple<bool, float, float>> seen;
    // Each builder notes the settings it finds before changing them, so seen holds what a scene
    // starts from. The builders refer to this local list and must not run after the test body
    // ends.
    rt.scenes().add("Rainy", [&](kb::Runtime& r) {
        auto& s = r.get<kb::RenderSettings>();
        seen.emplace_back(s.fog, s.shadowDistance, s.sky.rotation);
        s.fog = true;
        s.fogMode = kb::FogMode::Exponential;
        s.fogDensity = 0.009f;
        s.shadowDistance = 0;
        s.sky.rotation = 77;
    });
    rt.scenes().add("Next", [&](kb::Runtime& r) {
        auto& s = r.get<kb::RenderSettings>();
        seen.emplace_back(s.fog, s.shadowDistance, s.sky.rotation);
    });
    ASSERT_TRUE(rt.openScene("Rainy"));
    ASSERT_TRUE(rt.loadScene("Next"));
    frames(1);
    ASSERT_TRUE(rt.loadScene("Rainy"));  // a restart of the same scene too
    frames(1);
    // Compared with a default-constructed value instead of literals, so the test follows a changed
    // default. The second entry is the telling one, as it is taken right after the rainy scene
    // changed all three settings.
    const kb::RenderValues defaults;
    // Stops here if a scene was not built, since the loop would pass unnoticed on an empty list.
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [fog, shadows, rotation] : seen) {
        EXPECT_EQ(fog, defaults.fog);
        EXPECT_FLOAT_EQ(shadows, defaults.shadowDistance);
        EXPECT_FLOAT_EQ(rotation, defaults.sky.rotation);
    }
}
