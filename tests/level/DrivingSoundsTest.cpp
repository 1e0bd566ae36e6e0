// What the driver hears: the engine note climbs with the revs, the horn and
// the indicator relay answer their keys, and every driving sound plays through
// the effects group, so the effects volume turns it down.

#include <gtest/gtest.h>

#include "app/PreferenceKeys.h"
#include "content/ContentRegistry.h"
#include "level/DrivingSounds.h"
#include "level/GameplayController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "tests/support/RuntimeFixture.h"

namespace {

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
