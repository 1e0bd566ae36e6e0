// Audio sources in real time (so sounds end behind a paused overlay), the
// listener volume and mixer groups in the final gain, the play record, and the
// mixer's exposed parameters with their unknown-name errors.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/support/RuntimeFixture.h"

namespace {

/// A clip of a given length at 60 samples per second (one sample per frame).
kb::AudioClipPtr clipOf(const char* name, double seconds) {
    auto c = std::make_shared<kb::AudioClip>();
    c->name = name;
    c->sampleRate = 60;
    // Rounding keeps a product that falls just below a whole number from losing a sample. A clip
    // of 0.5 seconds gets 30 samples.
    c->setSamples(std::vector<float>(static_cast<size_t>(std::lround(seconds * 60)), 0.5f));
    return c;
}

/// Plays a source from inside the second frame's updates.
class Starter : public kb::Component {
    KB_COMPONENT(Starter)
public:
    kb::AudioSource* target = nullptr;
    int frame = 0;

protected:
    void onUpdate() override {
        // The count is raised before it is compared, so play() is called once, in the second
        // update, and later updates do not restart the sound.
        if (++frame == 2) target->play();
    }
};

class Audio : public kbtest::RuntimeFixture {
protected:
    kb::AudioSystem& audio = rt.get<kb::AudioSystem>();

    kb::AudioSource& source(kb::AudioClipPtr clip, bool loop = false) {
        auto& s = rt.createObject("Speaker").addComponent<kb::AudioSource>();
        // Automatic start is switched off so that each test decides when the sound begins.
        s.playOnAwake = false;
        s.clip = std::move(clip);
        s.loop = loop;
        return s;
    }
    // The list is kept in heard_ so that the returned pointer outlives the call. It holds only
    // until the next call, which replaces the list. The result is null when no sound with that id
    // is playing.
    const kb::PlayingSound* heard(unsigned long long id) {
        heard_ = audio.playing();
        for (auto& p : heard_)
            if (p.id == id) return &p;
        return nullptr;
    }

private:
    std::vector<kb::PlayingSound> heard_;
};

// Audio already brings in the ::testing::Test base, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class AudioTimeScale : public Audio, public ::testing::WithParamInterface<double> {};

TEST_P(AudioTimeScale, NonLoopingSourceStopsAfterItsLengthInRealTime) {
    rt.time().setTimeScale(GetParam());
    auto& s = source(clipOf("Click", 0.5));
    s.play();
    // Half a second is 30 frames at 60 per second, so the sound must still play after 29 and end
    // with the 30th. The same count holds for all scales, even 0, where game time stands still.
    frames(29);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 29.0 / 60, 1e-9);
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(audio.playing().empty());
}

INSTANTIATE_TEST_SUITE_P(Scales, AudioTimeScale, ::testing::Values(1.0, 0.01, 0.0));

TEST_F(Audio, SoundStartedDuringAFramePlaysItsWholeLength) {
    auto& s = source(clipOf("Click", 0.5));
    rt.createObject("Starter").addComponent<Starter>().target = &s;
    frames(2);  // played inside frame 2
    ASSERT_TRUE(s.isPlaying());
    // The time of the frame in which play() was called is not charged to the sound. It still reads
    // 0 after that frame and then lasts 30 full frames, 29 and 1 below.
    EXPECT_EQ(s.time(), 0.0);
    frames(29);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Audio, LoopPauseAndStop) {
    auto& s = source(clipOf("EngineHum", 1.0), true);
    s.play();
    seconds(2.5);
    EXPECT_TRUE(s.isPlaying()) << "a loop goes on past its length";
    // After 2.5 seconds a loop of one second has wrapped twice and stands at 0.5.
    EXPECT_NEAR(s.time(), 0.5, 1e-6);

    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    seconds(1.0);
    EXPECT_NEAR(s.time(), 0.5, 1e-6) << "paused playback holds its place";
    EXPECT_TRUE(audio.playing().empty());

    s.unPause();
    seconds(0.25);
    // The second spent paused does not count: playback goes on from 0.5, and a quarter of a second
    // later it is at 0.75.
    EXPECT_NEAR(s.time(), 0.75, 1e-6);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(audio.playing().empty());
}

TEST_F(Audio, PitchChangesHowFastTheClipRuns) {
    auto& s = source(clipOf("Door", 1.0));
    s.pitch = 2.f;
    s.play();
    // At pitch 2 a clip of one second is used up in half a second.
    seconds(0.5);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Audio, RestartGivesANewPlaybackAndEveryPlayIsRecorded) {
    auto& s = source(clipOf("Click", 1.0));
    s.outputGroup = "Effects";
    s.setVolume(0.5f);
    s.play();
    const auto first = s.playbackId();
    seconds(0.5);
    s.play();
    // A restart gets a new id, so an id kept from the first play cannot be mistaken for the second
    // one.
    EXPECT_NE(s.playbackId(), first);
    EXPECT_EQ(s.time(), 0.0);
    s.playOneShot(clipOf("Chime", 0.25), 0.5f);
    audio.playOneShot(clipOf("Chime", 0.25), 0.8f, "Music");

    // The record holds the two plays of the source, then its one-shot at index 2 and the one-shot
    // of the audio system at index 3.
    ASSERT_EQ(audio.plays().size(), 4u);
    EXPECT_EQ(audio.playCount("Click"), 2);
    EXPECT_EQ(audio.playCount("Chime"), 2);
    const auto& shot = audio.plays()[2];
    EXPECT_TRUE(shot.oneShot);
    EXPECT_EQ(shot.object, "Speaker");
    EXPECT_EQ(shot.group, "Effects");
    // The volume of the source and that of the shot are multiplied: 0.5 * 0.5 = 0.25. The shot at
    // index 3 was started without a source, so its object name is empty.
    EXPECT_FLOAT_EQ(shot.volume, 0.25f);
    EXPECT_EQ(audio.plays()[3].object, "");
}

TEST_F(Audio, OneShotsEndByThemselvesAndWithTheirSourceStop) {
    auto& s = source(clipOf("Click", 1.0));
    s.playOneShot(clipOf("Burst", 0.5));
    audio.playOneShot(clipOf("Chime", 0.5));
    EXPECT_TRUE(audio.isClipPlaying("Burst"));
    EXPECT_FALSE(s.isPlaying()) << "a one-shot does not make the source itself play";
    seconds(0.25);
    EXPECT_EQ(audio.playing().size(), 2u);
    // Stopping the source also ends the one-shot started through it, although the source itself
    // was not playing. The chime belongs to no source and runs on until its half second is over.
    s.stop();
    EXPECT_FALSE(audio.isClipPlaying("Burst"));
    EXPECT_TRUE(audio.isClipPlaying("Chime"));
    seconds(0.25);
    EXPECT_TRUE(audio.playing().empty());
}

TEST_F(Audio, GainCombinesListenerVolumeMuteAndMixerGroup) {
    auto& mixer = audio.mixer();
    // Group parameters are in decibels. 0 dB is a gain of 1, so at first only the source volume of
    // 0.8 is heard.
    mixer.exposeParameter("MusicVolume", 0.f);
    mixer.addGroup("Music", "MusicVolume");
    auto& s = source(clipOf("Song", 10.0), true);
    s.outputGroup = "Music";
    s.setVolume(1.7f);
    EXPECT_EQ(s.volume(), 1.f) << "volume is clamped to 0..1";
    s.setVolume(0.8f);
    s.play();
    ASSERT_TRUE(heard(s.playbackId()));
    EXPECT_FLOAT_EQ(heard(s.playbackId())->gain, 0.8f);

    audio.setListenerVolume(0.5f);
    EXPECT_FLOAT_EQ(heard(s.playbackId())->gain, 0.4f);
    // -6.0206 dB is a factor of one half, since 10^(-6.0206/20) is about 0.5. With the listener at
    // 0.5 the gain is 0.8 * 0.5 * 0.5 = 0.2.
    ASSERT_TRUE(mixer.setFloat("MusicVolume", -6.0206f));
    EXPECT_NEAR(heard(s.playbackId())->gain, 0.2f, 1e-4);
    // By the decibel formula alone -80 would still leave a factor of 0.0001. The exact comparison
    // with 0 requires that this level is treated as off.
    mixer.setFloat("MusicVolume", -80.f);
    EXPECT_EQ(heard(s.playbackId())->gain, 0.f) << "-80 dB is silence";
    mixer.setFloat("MusicVolume", 0.f);

    s.mute = true;
    EXPECT_EQ(heard(s.playbackId())->gain, 0.f);
    EXPECT_TRUE(s.isPlaying()) << "mute silences without stopping";
    s.mute = false;

    audio.setListenerVolume(3.f);
    EXPECT_EQ(audio.listenerVolume(), 1.f);
    audio.setListenerVolume(-1.f);
    EXPECT_EQ(audio.listenerVolume(), 0.f);
    EXPECT_EQ(heard(s.playbackId())->gain, 0.f) << "listener volume 0 silences everything";
}

TEST_F(Audio, PositionalSoundFadesWithDistanceAndPans) {
    auto& ear = rt.createObject("Camera").addComponent<kb::AudioListener>();
    (void)ear;
    auto& s = source(clipOf("Hum", 10.0), true);
    s.setSpatialBlend(1.f);
    s.rolloff = kb::AudioRolloff::Linear;
    s.minDistance = 1.f;
    s.maxDistance = 11.f;
    s.transform().setPosition({6, 0, 0});  // halfway, to the right
    s.play();
    ASSERT_TRUE(heard(s.playbackId()));
    // Linear rolloff falls from 1 at the near distance to 0 at the far one: (11 - 6) / (11 - 1) =
    // 0.5. A pan of 1 is fully to the right.
    EXPECT_NEAR(heard(s.playbackId())->gain, 0.5f, 1e-5);
    EXPECT_NEAR(heard(s.playbackId())->pan, 1.f, 1e-5);
    s.transform().setPosition({0, 0, 20});
    EXPECT_EQ(heard(s.playbackId())->gain, 0.f) << "beyond the far distance";
    s.setSpatialBlend(0.f);
    EXPECT_EQ(heard(s.playbackId())->gain, 1.f) << "a 2D sound ignores distance";
}

TEST_F(Audio, DisabledSourcesDoNotPlayAndHidingOneSilencesIt) {
    kb::LogCapture log;
    auto& s = source(clipOf("Click", 1.0));
    s.gameObject().setActive(false);
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(log.contains("cannot play", kb::LogLevel::Warning));

    s.gameObject().setActive(true);
    s.play();
    // Hiding the object ends the playback, so the sound heard further down comes from a new start
    // and is not the old one going on.
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());

    // The flag takes effect when an existing object is shown again, and not just when it is first
    // created.
    s.playOnAwake = true;
    s.gameObject().setActive(true);
    EXPECT_TRUE(s.isPlaying()) << "play on awake starts when shown";
}

TEST_F(Audio, DestroyedSourceLeavesNothingPlaying) {
    auto& s = source(clipOf("Hum", 5.0), true);
    s.play();
    s.playOneShot(clipOf("Burst", 5.0));
    rt.destroy(s.gameObject());
    // Both clips last five seconds, so they cannot have run out in two frames. Silence here can
    // only come from the destroyed object.
    frames(2);
    EXPECT_TRUE(audio.playing().empty());
}

TEST_F(Audio, MixerParametersByNameAndUnknownNames) {
    auto& mixer = audio.mixer();
    mixer.exposeParameter("MusicVolume", -10.f);
    mixer.exposeParameter("EffectsVolume");
    EXPECT_TRUE(mixer.setFloat("MusicVolume", -3.5f));
    EXPECT_EQ(mixer.getFloat("MusicVolume"), -3.5f);
    // Clearing returns a parameter to the value it was exposed with, here -10, and not to 0.
    EXPECT_TRUE(mixer.clearFloat("MusicVolume"));
    EXPECT_EQ(mixer.getFloat("MusicVolume"), -10.f);

    kb::LogCapture log;
    EXPECT_FALSE(mixer.setFloat("musicvolume", 0.f)) << "names are exact";
    EXPECT_FALSE(mixer.getFloat("Nope").has_value());
    // NAN is refused and the old value stays. That value is 0, which a parameter has when it is
    // exposed without one.
    EXPECT_FALSE(mixer.setFloat("EffectsVolume", NAN));
    EXPECT_EQ(mixer.getFloat("EffectsVolume"), 0.f);
    EXPECT_EQ(log.count("musicvolume"), 1);
    EXPECT_EQ(log.count("Nope"), 1);
    EXPECT_TRUE(log.contains("non-finite", kb::LogLevel::Error));

    // A source sent to an undeclared group plays at full gain, reported once.
    EXPECT_EQ(mixer.groupGain("Voices"), 1.f);
    EXPECT_EQ(mixer.groupGain("Voices"), 1.f);
    EXPECT_EQ(log.count("\"Voices\""), 1);
}

TEST_F(Audio, GroupsFeedTheirParents) {
    auto& mixer = audio.mixer();
    mixer.exposeParameter("Master", -6.0206f);
    mixer.exposeParameter("Music", -6.0206f);
    mixer.addGroup("Master", "Master");
    mixer.addGroup("Music", "Music", "Master");
    // The gain of a group is multiplied by that of its parent: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(mixer.groupGain("Music"), 0.25f, 1e-4);
    // Adding "Master" again with "Music" as its parent makes each the parent of the other. The
    // test asks only that the walk up the parents ends and leaves some gain, not for an exact
    // value.
    mixer.addGroup("Master", "Master", "Music");  // a cycle must not hang
    EXPECT_GT(mixer.groupGain("Music"), 0.f);
}

TEST(SoundSynth, ClipsAreDeterministicAudibleAndLoopsJoinSmoothly) {
    using Maker = kb::AudioClipPtr (*)();
    const Maker makers[] = {kb::sounds::click,    kb::sounds::doorHiss, kb::sounds::tyreBurst,     kb::sounds::engineHumLoop,
                            kb::sounds::rainLoop, kb::sounds::chime,    kb::sounds::horn,          kb::sounds::indicatorTick,
                            kb::sounds::menuMusicLoop};
    for (Maker make : makers) {
        // Two clips are made separately and their samples compared further down, so a maker may
        // not depend on the time or on a random seed that changes between calls.
        auto a = make(), b = make();
        SCOPED_TRACE(a->name);
        // Synthesised on first read: the length is known before, and the
        // samples made fill it exactly.
        EXPECT_FALSE(a->synthesised());
        const double length = a->length();
        const size_t frames = a->frameCount();
        EXPECT_EQ(a->samples().size(), frames);
        EXPECT_TRUE(a->synthesised());
        EXPECT_EQ(a->length(), length);
        EXPECT_EQ(a->samples(), b->samples());
        EXPECT_EQ(a->sampleRate, kb::sounds::kSynthRate);
        EXPECT_GT(a->length(), 0.02);
        float peak = 0;
        for (float v : a->samples()) peak = std::max(peak, std::fabs(v));
        // The loudest sample must be high enough to be heard but may not go beyond full scale,
        // which is 1.
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.f);
    }
    // A synthesiser that makes more or fewer samples than it announced is cut or padded to its length.
    kb::AudioClip shortSynth("Short", 100, 4, [] { return std::vector<float>{0.5f, 0.5f}; });
    // Four samples were announced and two were made, so the rest is filled with zeros. In the
    // opposite case below, the extra 0.2 is dropped.
    EXPECT_EQ(shortSynth.samples(), (std::vector<float>{0.5f, 0.5f, 0.f, 0.f}));
    kb::AudioClip longSynth("Long", 100, 1, [] { return std::vector<float>{0.1f, 0.2f}; });
    EXPECT_EQ(longSynth.samples(), std::vector<float>{0.1f});
    // Across the loop point a loop steps no more than it does between its own samples.
    for (auto loop : {kb::sounds::engineHumLoop(), kb::sounds::rainLoop()}) {
        SCOPED_TRACE(loop->name);
        const auto& s = loop->samples();
        // maxStep is the largest jump between neighbouring samples. The jump from the last sample
        // back to the first may not be larger, or a click could be heard at each repeat.
        float maxStep = 0;
        for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), maxStep);
    }
}

}  // namespace
