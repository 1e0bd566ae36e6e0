#pragma once
// A sound as mono float samples. Clips are immutable once made and shared
// between every source that plays them.

#include <memory>
#include <string>
#include <vector>

namespace kb {

/// Mono PCM samples in -1..1 at a sample rate.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    /// Length in seconds (0 for an empty clip or a bad sample rate).
    double length() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace kb
