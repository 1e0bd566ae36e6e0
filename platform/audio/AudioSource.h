#pragma once
// A sound emitter on a scene object. Headless, a source keeps its playback
// position in real (unscaled) time, so a click still ends behind a paused
// overlay; the frontend mixes what the audio system lists as playing.

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace kb {

class AudioSystem;

/// How a spatial source fades with distance from the listener.
enum class AudioRolloff { Logarithmic, Linear };

/// Seconds by which a sum of frame times may fall short of a clip's end and still end it.
inline constexpr double kPlaybackSlack = 1e-9;

class AudioSource : public Component {
    KB_COMPONENT(AudioSource)
public:
    AudioClipPtr clip;
    bool loop = false;
    /// Plays by itself each time the component becomes active and enabled.
    bool playOnAwake = true;
    /// Silences the source without stopping it.
    bool mute = false;
    /// Playback rate: 2 plays an octave higher and twice as fast. Below 0 counts as 0.
    float pitch = 1.f;
    /// Mixer output group ("" = straight to the master output).
    std::string outputGroup;
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
    float minDistance = 1.f;
    float maxDistance = 500.f;

    float volume() const { return volume_; }
    /// Volume 0..1 (clamped; a non-finite value is ignored with an error line).
    void setVolume(float v);
    /// 0 = flat 2D sound, 1 = fully positional.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float v);

    /// Starts the clip from the beginning (restarts it if playing).
    void play();
    /// Stops the clip and every one-shot of this source.
    void stop();
    /// Holds the playback position; unPause continues from there.
    void pause();
    void unPause();
    /// Plays another clip once over whatever this source plays, at volume × scale.
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.f);

    /// True from play() until stop(), pause() or the end of a non-looping clip.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    /// Playback position in seconds.
    double time() const { return position_; }
    /// Moves the playback position (clamped into the clip).
    void setTime(double seconds);
    /// Identity of the current playback (changes on every play()), for the mixer.
    unsigned long long playbackId() const { return playbackId_; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    /// Advances playback by real seconds; stops at the end of a non-looping clip.
    void advance(double realSeconds);

    float volume_ = 1.f;
    float spatialBlend_ = 0.f;
    bool playing_ = false;
    bool paused_ = false;
    bool fresh_ = false;  // started during this frame: its first advance is next frame
    double position_ = 0;
    unsigned long long playbackId_ = 0;
};

}  // namespace kb
