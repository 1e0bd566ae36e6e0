/*
 * Mixes short clips into a small buffer and reads the result back sample by sample. The output is
 * interleaved stereo, so out[2 * i] is the left channel of frame i and the float after it the
 * right. Clips and mixer both run at 100 samples a second, so at pitch 1 one output frame is one
 * clip sample. The mixer keeps a voice per sound id between calls, and several tests depend on
 * what an earlier call left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "frontend/audio/SourceMixer.h"

namespace {

using kb::PlayingSound;
using kb::frontend::SourceMixer;

/// A clip whose sample i is i (scaled), so positions can be read back from the output.
kb::AudioClipPtr ramp(int samples, int rate = 100) {
    auto clip = std::make_shared<kb::AudioClip>();
    clip->name = "ramp";
    clip->sampleRate = rate;
    std::vector<float> values;
    // Dividing by 1000 keeps even the longest ramp used here, 1000 samples, below 1 and so clear
    // of the clamp.
    for (int i = 0; i < samples; ++i) values.push_back(static_cast<float>(i) / 1000.f);
    clip->setSamples(std::move(values));
    return clip;
}

kb::AudioClipPtr constant(float value, int samples = 100, int rate = 100) {
    auto clip = std::make_shared<kb::AudioClip>();
    clip->sampleRate = rate;
    clip->setSamples(std::vector<float>(static_cast<size_t>(samples), value));
    return clip;
}

PlayingSound sound(unsigned long long id, kb::AudioClipPtr clip, double position = 0) {
    PlayingSound s;
    s.id = id;
    s.clip = std::move(clip);
    s.position = position;
    return s;
}

TEST(SourceMixer, GainAndPanShareTheSoundBetweenChannels) {
    SourceMixer mixer(100);
    PlayingSound left = sound(1, constant(0.5f));
    left.gain = 0.5f;
    left.pan = -1.f;
    PlayingSound centre = sound(2, constant(0.2f));
    std::vector<float> out(20);
    mixer.mix({left, centre}, out.data(), 10);
    // The left sound gives 0.5 * 0.5 = 0.25 on its own side; the centred one reaches both channels
    // at its full 0.2.
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.2f);
    EXPECT_FLOAT_EQ(out[1], 0.2f);  // the left-panned sound is absent on the right
}

TEST(SourceMixer, CursorsRunOnBetweenCallsAndEndWithTheClip) {
    SourceMixer mixer(100);
    std::vector<PlayingSound> playing{sound(7, ramp(30))};
    std::vector<float> out(40);
    mixer.mix(playing, out.data(), 20);
    EXPECT_FLOAT_EQ(out[2 * 19], 0.019f);
    mixer.mix(playing, out.data(), 20);  // the engine's position has not moved: keep going
    EXPECT_FLOAT_EQ(out[0], 0.020f);
    EXPECT_FLOAT_EQ(out[2 * 9], 0.029f);
    EXPECT_FLOAT_EQ(out[2 * 10], 0.f);  // past the end: silence
    // A sound that has run out keeps its voice for as long as the engine still lists it.
    EXPECT_EQ(mixer.voices(), 1u);
    mixer.mix({}, out.data(), 20);  // the engine stopped it
    EXPECT_EQ(mixer.voices(), 0u);
    // The buffer still held samples from the call before, so mix must write silence even with
    // nothing to play.
    EXPECT_EQ(std::accumulate(out.begin(), out.end(), 0.f), 0.f);
}

TEST(SourceMixer, LoopsWrapAndPitchChangesTheRate) {
    SourceMixer mixer(100);
    PlayingSound loop = sound(3, ramp(10));
    loop.loop = true;
    loop.pitch = 2.f;
    std::vector<float> out(24);
    mixer.mix({loop}, out.data(), 12);
    // Every other sample, wrapping after ten: 0 2 4 6 8 0 2 ...
    EXPECT_FLOAT_EQ(out[2 * 4], 0.008f);
    EXPECT_FLOAT_EQ(out[2 * 5], 0.f);
    EXPECT_FLOAT_EQ(out[2 * 6], 0.002f);
}

TEST(SourceMixer, FollowsASeekAndRestartsANewPlayback) {
    SourceMixer mixer(100);
    std::vector<float> out(4);
    mixer.mix({sound(1, ramp(1000))}, out.data(), 2);
    // 5 s at 100 samples a second is sample 500, worth 0.5. The cursor stood only two samples in;
    // in the test of cursors running on, a lead of 20 samples over the engine's position is not
    // taken for a seek.
    mixer.mix({sound(1, ramp(1000), 5.0)}, out.data(), 2);  // seeked to 5 s
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    mixer.mix({sound(2, ramp(1000), 0.0)}, out.data(), 2);  // a new play of the clip
    EXPECT_FLOAT_EQ(out[0], 0.f);
}

TEST(SourceMixer, BadValuesAreSilentAndTheOutputIsClamped) {
    SourceMixer mixer(100);
    PlayingSound nan = sound(1, constant(1.f));
    nan.gain = std::nanf("");
    PlayingSound empty = sound(2, std::make_shared<kb::AudioClip>());
    PlayingSound none = sound(3, nullptr);
    PlayingSound loud = sound(4, constant(0.9f));
    loud.gain = 3.f;
    std::vector<float> out(8);
    mixer.mix({nan, empty, none}, out.data(), 4);
    // NaN equals nothing, not even itself, so a single one leaking through would fail here.
    for (float v : out) EXPECT_EQ(v, 0.f);
    mixer.mix({loud}, out.data(), 4);
    // 0.9 * 3 = 2.7, held at 1.
    for (float v : out) EXPECT_EQ(v, 1.f);
}

}  // namespace
