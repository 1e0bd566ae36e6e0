// The option pieces: the click that any widget makes by itself, the in-game
// steering and sound switches, the toggle mirror and the two volume sliders
// that drive the mixer's decibel parameters.

#include <gtest/gtest.h>

#include <cmath>

#include "app/ButtonClickSound.h"
#include "app/DisplaySettings.h"
#include "app/PlayerOptions.h"
#include "app/PreferenceKeys.h"
#include "app/SettingsController.h"
#include "app/TogleHandler.h"
#include "app/BackgroundMusicVolume.h"
#include "app/EffectsVolume.h"
#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSynth.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/support/RuntimeFixture.h"

namespace keys = kerbside::keys;

namespace {

class OptionsTest : public kbtest::RuntimeFixture {
protected:
    // The steering flags are static members of VehicleController and outlast this test's runtime,
    // so mode 0 is put back for the tests that follow.
    void TearDown() override { kerbside::options::applySteeringFlags(0); }
    int clicks() { return rt.get<kb::AudioSystem>().playCount("Click"); }
    // NAN stands for a parameter the mixer does not have. It equals nothing, so a comparison fails
    // instead of passing by chance on 0.
    float mixer(const char* name) { return rt.get<kb::AudioSystem>().mixer().getFloat(name).value_or(NAN); }
};

// One ButtonClickSound serves all four widgets on its object. The five clicks are one from the
// button, two from the slider's two changes and one each from the toggle and the list.
TEST_F(OptionsTest, EveryWidgetKindClicksOnItsOwnEventAndIgnoresTheValue) {
    auto& go = rt.createObject("Widgets");
    auto& button = go.addComponent<kb::Button>();
    auto& slider = go.addComponent<kb::Slider>();
    auto& toggle = go.addComponent<kb::Toggle>();
    auto& list = go.addComponent<kb::Dropdown>();
    list.options = {"Low", "High"};
    go.addComponent<kerbside::ButtonClickSound>().Clip = kb::sounds::click();
    frames(1);
    // Taken after the first frame, so that only the clicks caused below are counted.
    const int before = clicks();
    button.press();
    slider.setValue(0.3f);
    slider.setValue(0.6f);  // dragging clicks on every change
    toggle.setIsOn(false);
    list.setValue(1);
    frames(1);
    EXPECT_EQ(clicks() - before, 5);

    // Without any widget it only makes its source.
    auto& bare = rt.createObject("Bare").addComponent<kerbside::ButtonClickSound>();
    frames(1);
    EXPECT_TRUE(bare.Audio.get());
}

// A stored mode of 2 must leave the markers as they are at start. SteeringControls then stores 1,
// sets the steering-wheel flag and leaves only the marker at index 1 showing.
TEST_F(OptionsTest, InGameSettingsDoNothingAtStartThenSwitchModeAndSound) {
    rt.store().setInt(keys::Controls, 2);
    kerbside::SettingsController* settings = nullptr;
    std::vector<kb::GameObject*> markers;
    {
        kb::Runtime::BuildScope scope(rt);
        settings = &rt.createObject("Settings").addComponent<kerbside::SettingsController>();
        // Each control has its marker as a child, and its place in controls is the mode number, so
        // the order of this loop matters.
        for (int i = 0; i < 3; ++i) {
            auto& b = rt.createObject("Mode" + std::to_string(i));
            markers.push_back(&rt.createObject("Marker", &b.transform()));
            settings->controls.push_back(b);
        }
        settings->Sound = rt.createObject("Icon").addComponent<kb::Image>();
        settings->SoundOn = std::make_shared<kb::Sprite>();
        settings->SoundOff = std::make_shared<kb::Sprite>();
    }
    frames(2);
    for (auto* m : markers) EXPECT_TRUE(m->activeSelf());  // as the scene set them

    settings->SteeringControls();
    EXPECT_EQ(rt.store().getInt(keys::Controls), 1);
    EXPECT_TRUE(kb::VehicleController::useSteeringWheel);
    EXPECT_FALSE(kb::VehicleController::useTiltSteering);
    EXPECT_FALSE(markers[0]->activeSelf());
    EXPECT_TRUE(markers[1]->activeSelf());
    EXPECT_FALSE(markers[2]->activeSelf());

    // SoundOFF is an inverted flag: 1 means muted, with listener volume 0 and the SoundOff icon.
    // The second call returns it to 0 and the volume to 1.
    settings->SoundSettings();
    EXPECT_EQ(rt.store().getInt(keys::SoundOFF), 1);
    EXPECT_EQ(rt.get<kb::AudioSystem>().listenerVolume(), 0.f);
    EXPECT_EQ(settings->Sound->sprite, settings->SoundOff);
    settings->SoundSettings();
    EXPECT_EQ(rt.store().getInt(keys::SoundOFF), 0);
    EXPECT_EQ(rt.get<kb::AudioSystem>().listenerVolume(), 1.f);
}

TEST_F(OptionsTest, TheToggleMirrorFollowsTheToggleEveryFrame) {
    auto& go = rt.createObject("Toggle");
    auto& toggle = go.addComponent<kb::Toggle>();
    auto& on = rt.createObject("On");
    auto& off = rt.createObject("Off");
    // The mirror is not told which toggle to follow; it uses the one on its own object.
    auto& mirror = go.addComponent<kerbside::TogleHandler>();
    mirror.OnOn = on;
    mirror.OnOff = off;
    frames(1);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    toggle.setIsOn(false);
    frames(1);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
}

// Follows one value through slider, store and mixer, which must agree after the first frame, after
// a move and after a reset.
TEST_F(OptionsTest, VolumeSlidersStoreTheirValueAndDriveTheMixerInDecibels) {
    auto& go = rt.createObject("Volumes");
    auto& slider = go.addComponent<kb::Slider>();
    // The slider's range is already in decibels, so its value goes to the mixer unscaled: -30 on
    // the slider is -30 in MusicVolume.
    slider.minValue = -40;
    slider.maxValue = 0;
    auto& music = go.addComponent<kerbside::BackgroundMusicVolume>();
    music.Slide = slider;
    // Bound by name, so moving the slider is enough to run SetValue; the test does not call it for
    // the music.
    slider.onValueChanged.bind(music, "SetValue");
    // Stored before the first frame, in which the slider and the mixer take it over.
    rt.store().setFloat(keys::BackgroundMusicVolume, -12.f);
    // The effects slider without a slider or a stored value.
    auto& effects = rt.createObject("Effects").addComponent<kerbside::EffectsVolume>();
    frames(1);
    EXPECT_EQ(slider.value(), -12.f);
    EXPECT_EQ(mixer("MusicVolume"), -12.f);
    EXPECT_EQ(mixer("EffectsVolume"), 0.f);
    // The default of 0 dB reaches the mixer but is not written to the store.
    EXPECT_FALSE(rt.store().hasKey(keys::EffectsVolume));

    slider.setValue(-30.f);
    EXPECT_EQ(rt.store().getFloat(keys::BackgroundMusicVolume), -30.f);
    EXPECT_EQ(mixer("MusicVolume"), -30.f);
    // The music group is that quiet (0 dB is full volume).
    EXPECT_NEAR(rt.get<kb::AudioSystem>().mixer().groupGain("Music"), kb::AudioMixer::decibelsToGain(-30.f), 1e-6);

    music.ResetToDefault();
    EXPECT_EQ(slider.value(), 0.f);
    EXPECT_EQ(rt.store().getFloat(keys::BackgroundMusicVolume), 0.f);
    EXPECT_EQ(mixer("MusicVolume"), 0.f);

    // A hand-edited store cannot break the mixer.
    rt.store().setFloat(keys::EffectsVolume, 500.f);
    // With no slider, SetValue takes its value from the store and limits it: 500 is held at 0 dB,
    // and -1000 below at kSilentDb.
    effects.SetValue();
    EXPECT_EQ(mixer("EffectsVolume"), 0.f);
    rt.store().setFloat(keys::EffectsVolume, -1000.f);
    effects.SetValue();
    EXPECT_EQ(mixer("EffectsVolume"), kb::AudioMixer::kSilentDb);
}

// modeRequest counts the requests made to the screen, so it shows which steps asked for a mode: 0
// at start, 1 after the size is chosen, 3 once full screen and the next run have added theirs.
TEST_F(OptionsTest, TheWindowModeIsAskedForWhenChosenAndAgainNextRunOnlyIfStored) {
    auto& screen = rt.get<kb::Screen>();
    // Each call makes another display object with its own widgets, which stands for a new run over
    // the same store.
    auto make = [&] {
        auto& go = rt.createObject("Display");
        auto& display = go.addComponent<kerbside::DisplaySettings>();
        display.WindowSizeList = go.addComponent<kb::Dropdown>();
        display.FullScreenToggle = rt.createObject("Full").addComponent<kb::Toggle>();
        return &display;
    };
    auto* display = make();
    frames(1);
    EXPECT_EQ(screen.modeRequest, 0);  // nothing stored: the window stays as opened
    EXPECT_EQ(display->WindowSizeList->options.size(), display->Sizes.size());

    display->WindowSizeList->setValue(3, false);  // 800 x 600
    display->SetWindowSize();
    // The store keeps the position in the size list, here 3, and not the width and height.
    EXPECT_EQ(rt.store().getInt(keys::WindowSize), 3);
    EXPECT_EQ(screen.modeRequest, 1);
    EXPECT_EQ(screen.requestedWidth, 800);
    EXPECT_FALSE(screen.requestedFullScreen);
    display->FullScreenToggle->setIsOn(true, false);
    display->SetFullScreen();
    EXPECT_TRUE(screen.requestedFullScreen);
    EXPECT_EQ(rt.store().getInt(keys::FullScreen), 1);

    rt.store().setInt(keys::WindowSize, 42);  // a bad stored index falls back to the first size
    make();
    frames(1);
    EXPECT_EQ(screen.modeRequest, 3);
    EXPECT_EQ(screen.requestedWidth, 1280);
    // The bad index spoils only the size; full screen is still taken from the store.
    EXPECT_TRUE(screen.requestedFullScreen);

    // A window already as stored is left alone; a stored quality is applied.
    screen.fullScreen = true;
    rt.store().setInt(keys::QualityLevel, 1);
    make();
    frames(1);
    // Still 3, so this run asked for nothing, though the stored quality was passed on.
    EXPECT_EQ(screen.modeRequest, 3);
    EXPECT_EQ(rt.get<kb::Application>().qualityLevel(), 1);
}

}  // namespace
