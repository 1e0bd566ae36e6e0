/*
 * Holds the playback state of one source, while the audio system keeps the list of sources to
 * advance and all the one-shots. play() resets the state and registers the source; the system then
 * calls advance() from its beforeUpdate and drops the source once playing_ is false.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kb {

void AudioSource::setVolume(float v) {
    if (!std::isfinite(v)) {
        logError("AudioSource on '" + gameObject().name() + "': non-finite volume ignored");
        return;
    }
    volume_ = std::clamp(v, 0.f, 1.f);
}

void AudioSource::setSpatialBlend(float v) {
    if (!std::isfinite(v)) {
        logError("AudioSource on '" + gameObject().name() + "': non-finite spatial blend ignored");
        return;
    }
    spatialBlend_ = std::clamp(v, 0.f, 1.f);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        logWarning("AudioSource on '" + gameObject().name() + "' cannot play while it is disabled or inactive");
        return;
    }
    if (!clip) {
        logWarning("AudioSource on '" + gameObject().name() + "' has no clip to play");
        return;
    }
    playing_ = true;
    paused_ = false;
    position_ = 0;
    // A sound started inside a frame skips advance() until the system's endFrame clears this flag,
    // so it does not lose time from before it began.
    fresh_ = runtime().inFrame();
    runtime().get<AudioSystem>().sourceStarted(*this);
}

// Only one-shots are removed at once; the source itself stays in the system's active list until
// the next beforeUpdate finds playing_ false.
void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    if (auto* audio = runtime().tryGet<AudioSystem>()) audio->sourceStopped(*this);
}

// Pausing an idle source does nothing, so its one-shots, which wait on paused_, keep running.
void AudioSource::pause() { paused_ = playing_; }
void AudioSource::unPause() { paused_ = false; }

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) {
        logError("AudioSource on '" + gameObject().name() + "': playOneShot without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        logWarning("AudioSource on '" + gameObject().name() + "' cannot play while it is disabled or inactive");
        return;
    }
    // A non-finite scale counts as 1 and a negative one as 0; there is no upper limit, so a scale
    // above 1 boosts.
    if (!std::isfinite(volumeScale)) volumeScale = 1.f;
    runtime().get<AudioSystem>().sourceOneShot(*this, oneShot, std::max(volumeScale, 0.f));
}

void AudioSource::setTime(double seconds) {
    // Without a clip the length is 0 and any position becomes 0, so the clip has to be assigned
    // before seeking.
    const double len = clip ? clip->length() : 0.0;
    position_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0, len) : 0.0;
}

void AudioSource::advance(double realSeconds) {
    if (!playing_ || paused_) return;
    if (fresh_) return;
    const double len = clip ? clip->length() : 0.0;
    if (len <= 0) {
        playing_ = false;
        return;
    }
    position_ += realSeconds * std::max(pitch, 0.f);
    // Sums of frame times fall a hair short of round figures: allow for it.
    if (position_ < len - kPlaybackSlack) return;
    if (loop) {
        // The overshoot is carried into the next round to keep the loop in time: a 2 s clip at 1.9
        // s advanced by 0.3 s continues at 0.2 s. An end reached a hair early wraps to less than
        // the slack and is set to 0.
        position_ = std::fmod(position_ + kPlaybackSlack, len);
        if (position_ < kPlaybackSlack) position_ = 0;
    } else {
        playing_ = false;
        position_ = 0;
    }
}

void AudioSource::onEnable() {
    // Each enable restarts the clip from the beginning. The clip test here avoids the warning
    // play() would log.
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    // A source on a hidden object falls silent, as the player would expect.
    if (playing_) stop();
}

void AudioSource::onDestroy() {
    if (auto* audio = runtime().tryGet<AudioSystem>()) audio->sourceStopped(*this);
}

}  // namespace kb
