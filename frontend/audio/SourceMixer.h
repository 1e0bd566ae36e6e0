#pragma once
// Mixes what the engine says is playing into stereo samples. Each playback
// (by its id) keeps its own cursor from the position the engine reported
// when it first appeared, so the sound runs smoothly between game frames;
// a jump of the engine's position (a seek) is followed.

#include <unordered_map>
#include <vector>

#include "platform/audio/AudioSystem.h"

namespace kb::frontend {

class SourceMixer {
public:
    /// Seconds the cursor may stray from the engine's position before it follows.
    static constexpr double kResyncSeconds = 0.25;

    explicit SourceMixer(int outputRate) : rate_(outputRate > 0 ? outputRate : 44100) {}

    /// Mixes frames stereo frames (interleaved left, right; -1..1) into out,
    /// which it overwrites.
    void mix(const std::vector<PlayingSound>& sounds, float* out, int frames);
    int rate() const { return rate_; }
    /// Playbacks with a cursor (for tests).
    size_t voices() const { return voices_.size(); }

private:
    struct Voice {
        double position = 0;  // seconds into the clip
        double reported = 0;  // the engine's position last time
    };
    int rate_;
    std::unordered_map<unsigned long long, Voice> voices_;
};

}  // namespace kb::frontend
