#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace kb::sounds {
namespace {

constexpr double kTwoPi = 6.283185307179586;

/// Small fixed-seed noise source, so clips are identical on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    /// Uniform in -1..1.
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 2147483647.5 - 1.0);
    }

private:
    uint32_t state_;
};

/// One-pole low-pass filter; coefficient from a cut-off frequency.
class LowPass {
public:
    explicit LowPass(double cutoffHz) {
        const double x = std::exp(-kTwoPi * cutoffHz / kSynthRate);
        a_ = static_cast<float>(1.0 - x);
    }
    float operator()(float in) { return y_ += a_ * (in - y_); }

private:
    float a_;
    float y_ = 0;
};

std::vector<float> silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(std::lround(seconds * kSynthRate)), 0.f);
}

/// Scales the clip so its loudest sample reaches peak.
void normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    const float k = peak / m;
    for (float& v : s) v *= k;
}

size_t framesOf(double seconds) { return static_cast<size_t>(std::lround(seconds * kSynthRate)); }

/// A clip of `seconds` whose samples `synth` makes on first read, scaled so
/// the loudest reaches peak.
template <typename Synth>
AudioClipPtr lazyClip(const char* name, double seconds, float peak, Synth synth) {
    return std::make_shared<AudioClip>(name, kSynthRate, framesOf(seconds), [synth, peak] {
        std::vector<float> samples = synth();
        normalise(samples, peak);
        return samples;
    });
}

double secondsAt(size_t i) { return static_cast<double>(i) / kSynthRate; }

}  // namespace

AudioClipPtr click() {
    return lazyClip("Click", 0.04, 0.7f, [=] {
        auto s = silence(0.04);
        Noise noise(7);
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = secondsAt(i);
            const double env = std::exp(-t * 160.0);
            s[i] = static_cast<float>(env * (std::sin(kTwoPi * 2100.0 * t) + 0.3 * noise.next()));
        }
        return s;
    });
}

AudioClipPtr doorHiss() {
    return lazyClip("DoorHiss", 1.2, 0.6f, [=] {
        auto s = silence(1.2);
        Noise noise(11);
        LowPass low(900.0);
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = secondsAt(i);
            // Air hisses in at once, holds, then dies away as the door settles.
            const double env = std::min(1.0, t / 0.03) * (t < 0.5 ? 1.0 : std::exp(-(t - 0.5) * 5.0));
            const float n = noise.next();
            const float hiss = n - low(n);  // high-passed noise: the sharp hiss of air
            s[i] = static_cast<float>(env * hiss);
        }
        return s;
    });
}

AudioClipPtr tyreBurst() {
    return lazyClip("TyreBurst", 0.8, 0.9f, [=] {
        auto s = silence(0.8);
        Noise noise(23);
        LowPass body(1800.0);
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = secondsAt(i);
            const double bang = std::exp(-t * 40.0) * std::sin(kTwoPi * 55.0 * t);
            const double rush = std::exp(-t * 4.5) * body(noise.next());
            s[i] = static_cast<float>(1.2 * bang + 0.8 * rush);
        }
        return s;
    });
}

AudioClipPtr engineHumLoop() {
    // Every partial and the firing pulse complete whole cycles in one second,
    // so the last sample leads straight back into the first.
    return lazyClip("EngineHum", 1.0, 0.5f, [=] {
        auto s = silence(1.0);
        const double partials[][2] = {{45, 1.0}, {90, 0.6}, {135, 0.35}, {180, 0.2}, {270, 0.1}};
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = secondsAt(i);
            double v = 0;
            for (const auto& p : partials) v += p[1] * std::sin(kTwoPi * p[0] * t);
            const double firing = 0.75 + 0.25 * std::sin(kTwoPi * 15.0 * t);
            s[i] = static_cast<float>(v * firing);
        }
        return s;
    });
}

AudioClipPtr rainLoop() {
    // Generate a little more than the loop and fold the tail over the head
    // with a cross-fade, which makes the noise seamless.
    constexpr double kLoop = 2.0;
    constexpr double kFade = 0.25;
    return lazyClip("RainLoop", kLoop, 0.5f, [=] {
        auto raw = silence(kLoop + kFade);
        Noise noise(31);
        Noise drops(37);
        LowPass patter(2500.0);
        LowPass rumble(300.0);
        double drop = 0;
        for (size_t i = 0; i < raw.size(); ++i) {
            const float n = noise.next();
            if (drops.next() > 0.9993f) drop = 1.0;  // an occasional nearby drop
            drop *= 0.995;
            raw[i] = static_cast<float>(0.7 * patter(n) + 0.5 * rumble(n) + 0.4 * drop * n);
        }
        const size_t loop = static_cast<size_t>(std::lround(kLoop * kSynthRate));
        const size_t fade = raw.size() - loop;
        std::vector<float> s(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(loop));
        for (size_t i = 0; i < fade; ++i) {
            const float w = static_cast<float>(i) / static_cast<float>(fade);
            s[i] = s[i] * w + raw[loop + i] * (1.f - w);
        }
        return s;
    });
}

AudioClipPtr chime() {
    return lazyClip("Chime", 1.2, 0.6f, [=] {
        auto s = silence(1.2);
        const double notes[][2] = {{0.0, 880.0}, {0.15, 1318.5}};
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = secondsAt(i);
            double v = 0;
            for (const auto& n : notes) {
                const double u = t - n[0];
                if (u < 0) continue;
                const double env = std::min(1.0, u / 0.005) * std::exp(-u * 3.5);
                v += env * (std::sin(kTwoPi * n[1] * u) + 0.3 * std::sin(kTwoPi * 2.0 * n[1] * u));
            }
            s[i] = static_cast<float>(v);
        }
        return s;
    });
}

AudioClipPtr horn() {
    // Two slightly detuned reeds a major third apart, with a quick swell.
    return lazyClip("Horn", 0.7, 0.7f, [=] {
        auto s = silence(0.7);
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = secondsAt(i);
            const double env = std::min(1.0, t / 0.03) * std::min(1.0, (0.7 - t) / 0.08);
            double v = 0;
            for (double f : {349.2, 440.0})
                for (int h = 1; h <= 4; ++h) v += std::sin(kTwoPi * f * h * t) / (h * h);
            s[i] = static_cast<float>(env * v);
        }
        return s;
    });
}

AudioClipPtr indicatorTick() {
    // The relay: a click, then the softer clack of its release half a beat later.
    return lazyClip("IndicatorTick", 0.5, 0.5f, [=] {
        auto s = silence(0.5);
        Noise noise(17);
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = secondsAt(i);
            double v = 0;
            for (auto [start, level] : {std::pair{0.0, 1.0}, std::pair{0.25, 0.6}}) {
                const double u = t - start;
                if (u >= 0 && u < 0.03) v += level * std::exp(-u * 250.0) * (std::sin(kTwoPi * 2400.0 * u) + 0.5 * noise.next());
            }
            s[i] = static_cast<float>(v);
        }
        return s;
    });
}

AudioClipPtr menuMusicLoop() {
    // Eight bars of a soft four-chord arpeggio (C, A minor, F, G) at 100 beats a
    // minute; every note ends before the loop does, so it repeats cleanly.
    const double beat = 0.6;
    const double chords[4][3] = {{261.6, 329.6, 392.0}, {220.0, 261.6, 329.6}, {174.6, 220.0, 261.6}, {196.0, 246.9, 293.7}};
    return lazyClip("MenuMusicLoop", beat * 4 * 4, 0.45f, [=] {
        auto s = silence(beat * 4 * 4);
        for (int bar = 0; bar < 4; ++bar)
            for (int step = 0; step < 8; ++step) {
                const double start = (bar * 4 + step * 0.5) * beat;
                const double f = chords[bar][step % 3] * (step >= 6 ? 2.0 : 1.0);
                const size_t from = static_cast<size_t>(start * kSynthRate);
                const size_t len = static_cast<size_t>(beat * 0.9 * kSynthRate);
                for (size_t k = 0; k < len && from + k < s.size(); ++k) {
                    const double u = static_cast<double>(k) / kSynthRate;
                    const double env = std::min(1.0, u / 0.01) * std::exp(-u * 4.0);
                    s[from + k] += static_cast<float>(env * (std::sin(kTwoPi * f * u) + 0.25 * std::sin(kTwoPi * 2 * f * u)));
                }
                // A low root on each bar's first beat.
                if (step == 0) {
                    const size_t blen = static_cast<size_t>(beat * 3.5 * kSynthRate);
                    for (size_t k = 0; k < blen && from + k < s.size(); ++k) {
                        const double u = static_cast<double>(k) / kSynthRate;
                        const double env = std::min(1.0, u / 0.02) * std::exp(-u * 1.2) * std::min(1.0, (beat * 3.5 - u) / 0.1);
                        s[from + k] += static_cast<float>(0.6 * env * std::sin(kTwoPi * chords[bar][0] / 2 * u));
                    }
                }
            }
        return s;
    });
}

}  // namespace kb::sounds
