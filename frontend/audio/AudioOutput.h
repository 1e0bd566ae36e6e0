#pragma once
// The sound card: every frame, the engine's playing sounds are mixed ahead
// into SDL's audio queue, keeping a short lead so the device never starves
// between frames. Without a device (no sound card, CI) the game runs silent.

#include <SDL_audio.h>

#include <vector>

#include "frontend/audio/SourceMixer.h"

namespace kb {
class AudioSystem;
}

namespace kb::frontend {

class AudioOutput {
public:
    /// Seconds of sound kept queued ahead of the device.
    static constexpr double kLeadSeconds = 0.07;

    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// Opens the default device; false (logged) when there is none.
    bool open();
    bool isOpen() const { return device_ != 0; }
    /// Tops the queue up with what plays now.
    void update(const AudioSystem& audio);

private:
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    SourceMixer mixer_{44100};
    std::vector<float> buffer_;
};

}  // namespace kb::frontend
