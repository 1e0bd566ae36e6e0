/*
 * Keeps an SDL audio queue topped up from the game loop. open() settles the device and its rate
 * and rebuilds the mixer at that rate; each update() then measures what is still queued and mixes
 * just the shortfall. When open() fails the device stays 0, and update() returns at once.
 */
#include "frontend/audio/AudioOutput.h"

#include <SDL.h>

#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

namespace kb::frontend {

AudioOutput::~AudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
}

bool AudioOutput::open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("no audio: ") + SDL_GetError() + "; the game runs silent");
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread: the engine is single-threaded
    // Only the frequency may differ from the request; SDL converts the rest, so the mixer can
    // count on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        logWarning(std::string("audio device could not be opened: ") + SDL_GetError() + "; the game runs silent");
        return false;
    }
    rate_ = have.freq > 0 ? have.freq : 44100;
    mixer_ = SourceMixer(rate_);
    // SDL opens devices paused, so nothing queued would play without this.
    SDL_PauseAudioDevice(device_, 0);
    logInfo("audio: " + std::to_string(rate_) + " Hz stereo on " +
            std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return true;
}

void AudioOutput::update(const AudioSystem& audio) {
    if (!device_) return;
    const int bytesPerFrame = 2 * static_cast<int>(sizeof(float));
    int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_)) / bytesPerFrame;
    // At 44100 Hz the lead is 3087 frames, so with 2000 still queued 1087 are mixed.
    int wanted = static_cast<int>(rate_ * kLeadSeconds) - queued;
    if (wanted <= 0) return;
    buffer_.resize(static_cast<size_t>(wanted) * 2);
    mixer_.mix(audio.playing(), buffer_.data(), wanted);
    if (SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(wanted * bytesPerFrame)) != 0)
        logWarning(std::string("audio queue: ") + SDL_GetError());
}

}  // namespace kb::frontend
