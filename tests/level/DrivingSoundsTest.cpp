// What the driver hears: the engine note climbs with the revs, the horn and
// the indicator relay answer their keys, and every driving sound plays through
// the effects group, so the effects volume turns it down. Then the steering
// modes the driving screen applies from the stored choice.

#include <gtest/gtest.h>

#include "app/PreferenceKeys.h"
#include "content/ContentRegistry.h"
#include "level/DriverControls.h"
#include "level/DrivingSounds.h"
#include "level/GameplayController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/sky/WeatherEffects.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/DashboardInputs.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/support/RuntimeFixture.h"

namespace {

/// START: the engine runs and the driving controls come up.
void startEngine(kb::Runtime& rt) {
    kb::GameObject* start = rt.find("EngineStartButton");
    ASSERT_TRUE(start);
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*start));
    for (int i = 0; i < 3; ++i) rt.advanceFrame(1.0 / 60);
}

class DrivingSoundsTest : public kbtest::RuntimeFixture {
protected:
    void SetUp() override {
        content::registerAll(rt);
        rt.openScene("Gameplay");
        seconds(1.2);
        auto* gc = rt.findObjectOfType<kerbside::GameplayController>();
        ASSERT_TRUE(gc);
        gc->DestinationSelected_OkClick();
        seconds(0.5);
        startEngine(rt);
        sounds = rt.findObjectOfType<kerbside::DrivingSounds>();
        ASSERT_TRUE(sounds);
    }
    float enginePitch() {
        for (auto* s : sounds->gameObject().getComponents<kb::AudioSource>())
            if (s->clip && s->clip->name == "EngineHum") return s->pitch;
        return -1;
    }
    void tap(kb::Key k) {
        rt.get<kb::Input>().pressKey(k);
        frames(1);
        rt.get<kb::Input>().releaseKey(k);
        frames(1);
    }
    kerbside::DrivingSounds* sounds = nullptr;
};

TEST_F(DrivingSoundsTest, TheEngineClimbsWithTheRevsAndTheKeysSoundTheirParts) {
    auto& audio = rt.get<kb::AudioSystem>();
    ASSERT_TRUE(audio.isClipPlaying("EngineHum"));
    const float idle = enginePitch();
    rt.get<kb::Input>().pressKey(kb::Key::W);
    seconds(4);
    EXPECT_GT(enginePitch(), idle + 0.2f);
    rt.get<kb::Input>().releaseKey(kb::Key::W);

    tap(kb::Key::H);
    EXPECT_EQ(audio.playCount("Horn"), 1);
    tap(kb::Key::Q);
    EXPECT_EQ(sounds->indicator(), -1);
    EXPECT_TRUE(audio.isClipPlaying("IndicatorTick"));
    tap(kb::Key::Q);  // the same key cancels
    EXPECT_EQ(sounds->indicator(), 0);
    EXPECT_FALSE(audio.isClipPlaying("IndicatorTick"));
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*rt.find("IndicatorButton")));  // the dashboard's BLINK
    frames(1);
    EXPECT_TRUE(audio.isClipPlaying("IndicatorTick"));
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*rt.find("IndicatorButton")));
    frames(1);
    EXPECT_FALSE(audio.isClipPlaying("IndicatorTick"));

    // The rain is heard while it falls.
    auto& weather = rt.createObject("Weather").addComponent<kb::WeatherEffects>();
    auto& rain = rt.createObject("Rain");
    rain.setActive(false);
    weather.rain = rain;
    sounds->weather = weather;
    frames(2);
    EXPECT_FALSE(audio.isClipPlaying("RainLoop"));
    weather.setRain(true);
    frames(2);
    EXPECT_TRUE(audio.isClipPlaying("RainLoop"));
}

TEST_F(DrivingSoundsTest, TheEffectsVolumeTurnsTheDrivingSoundsDown) {
    auto& audio = rt.get<kb::AudioSystem>();
    auto engineGain = [&] {
        for (const kb::PlayingSound& s : audio.playing())
            if (s.clip->name == "EngineHum") return s.gain;
        return -1.f;
    };
    const float full = engineGain();
    ASSERT_GT(full, 0.f);
    audio.mixer().setFloat("EffectsVolume", -20.f);
    EXPECT_NEAR(engineGain(), full * kb::AudioMixer::decibelsToGain(-20.f), 1e-5);
}

}  // namespace

// The three steering modes as the driving screen applies them.
namespace {

class SteeringModesTest : public kbtest::RuntimeFixture {
protected:
    void TearDown() override {
        kb::VehicleController::useTiltSteering = false;
        kb::VehicleController::useSteeringWheel = false;
    }
    kerbside::DriverControls& open(int mode) {
        content::registerAll(rt);
        rt.store().setInt(kerbside::keys::Controls, mode);
        rt.openScene("Gameplay");
        seconds(1.2);  // the mission dialog covers the street until it is confirmed
        rt.findObjectOfType<kerbside::GameplayController>()->DestinationSelected_OkClick();
        seconds(0.5);
        startEngine(rt);
        auto* driver = rt.findObjectOfType<kerbside::DriverControls>();
        EXPECT_TRUE(driver);
        return *driver;
    }
    float steering() { return rt.findObjectOfType<kb::DashboardInputs>()->target()->steering(); }
};

TEST_F(SteeringModesTest, TiltSteersByTheSidewaysTilt) {
    auto& driver = open(2);
    EXPECT_FALSE(driver.steerLeft->gameObject().activeSelf());
    EXPECT_FALSE(driver.steeringWheel->gameObject().activeSelf());
    auto& input = rt.get<kb::Input>();
    input.setMousePosition({640, 500});  // over the street, not a control
    input.setAcceleration({-0.25f, -1.f, 0.f});
    frames(2);
    EXPECT_NEAR(steering(), -0.5f, 1e-5);
    // A press on a pedal is not a turn, wherever the pointer is.
    input.setMousePosition({1060, 100});  // on the GO pedal
    frames(2);
    EXPECT_EQ(steering(), 0.f);
}

TEST_F(SteeringModesTest, TheWheelSteersWhileHeldAndSpringsBackWhenLetGo) {
    auto& driver = open(1);
    ASSERT_TRUE(driver.steeringWheel->gameObject().activeSelf());
    driver.steeringWheel->setValue(0.8f);
    frames(1);
    EXPECT_GT(steering(), 0.7f);
    seconds(0.5);  // not held: it turns back
    EXPECT_EQ(driver.steeringWheel->value(), 0.f);
    EXPECT_EQ(steering(), 0.f);
}

}  // namespace
