#pragma once
// A sound as mono float samples. Clips are immutable once made and shared
// between every source that plays them.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kb {

/// Mono PCM samples in -1..1 at a sample rate.
///
/// A clip may be made with a synthesiser instead of samples: its length is
/// known at once, and the samples are made on their first read (the
/// frontend's mixer, a test), so a run that is never heard (headless) never
/// pays for synthesising them.
class AudioClip {
public:
    /// Makes the samples of a synthesised clip.
    using Synth = std::function<std::vector<float>()>;

    std::string name;
    int sampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string clipName, int rate, std::vector<float> samples)
        : name(std::move(clipName)), sampleRate(rate), samples_(std::move(samples)) {}
    /// `frames` samples made by `synth` on first read (a synthesiser that
    /// makes another number is cut or padded with silence to `frames`).
    AudioClip(std::string clipName, int rate, size_t frames, Synth synth)
        : name(std::move(clipName)), sampleRate(rate), frames_(frames), synth_(std::move(synth)) {}

    /// The samples (synthesised first if still pending).
    const std::vector<float>& samples() const {
        synthesiseIfPending();
        return samples_;
    }
    /// Replaces the samples (tests, benchmarks, clips made in code).
    void setSamples(std::vector<float> samples) {
        synth_ = nullptr;
        samples_ = std::move(samples);
    }
    /// The number of samples, without synthesising them.
    size_t frameCount() const { return synth_ ? frames_ : samples_.size(); }
    /// False while the synthesiser has not run yet.
    bool synthesised() const { return !synth_; }

    /// Length in seconds (0 for an empty clip or a bad sample rate).
    double length() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }

private:
    void synthesiseIfPending() const {
        if (!synth_) return;
        Synth synth = std::move(synth_);
        synth_ = nullptr;
        samples_ = synth();
        samples_.resize(frames_, 0.f);
    }

    mutable std::vector<float> samples_;
    size_t frames_ = 0;
    mutable Synth synth_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace kb
