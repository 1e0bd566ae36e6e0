#pragma once
// The audio service: the global listener volume, the mixer, one-shot sounds,
// and the list of everything playing for the frontend to mix. Headless, every
// play is also written to a record that tests read.
//
// Playback positions advance in beforeUpdate by the frame's real (unscaled)
// time; a sound started during a frame gets its first advance on the next one,
// so a clip of length L plays for L seconds of frames.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Handle.h"
#include "platform/core/Subsystem.h"

namespace kb {

class AudioListener;
class AudioSource;
class Runtime;

/// One play as the record keeps it.
struct PlayRecord {
    std::string clip;    ///< clip name
    std::string object;  ///< name of the source's object ("" for a system one-shot)
    std::string group;   ///< mixer output group
    float volume = 1.f;  ///< source volume × one-shot scale at the moment of the play
    bool oneShot = false;
    long long frame = 0;  ///< frame count when it started
};

/// One sound the frontend should be hearing now.
struct PlayingSound {
    unsigned long long id = 0;  ///< stable for one playback; a restart gets a new id
    AudioClipPtr clip;
    double position = 0;  ///< seconds into the clip
    float pitch = 1.f;
    bool loop = false;
    float gain = 1.f;  ///< everything applied: listener, volume, mute, mixer group, distance
    float pan = 0.f;   ///< -1 left .. 1 right
};

class AudioSystem : public Subsystem {
public:
    /// How many plays the record keeps (the oldest go first).
    static constexpr size_t kMaxPlayRecords = 4096;

    explicit AudioSystem(Runtime& runtime) : runtime_(runtime) {}

    /// Global volume of everything heard, 0..1 (clamped; non-finite ignored with an error line).
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }

    /// Plays a clip once, flat (not positional), into an output group.
    void playOneShot(const AudioClipPtr& clip, float volume = 1.f, const std::string& group = "");

    /// Everything audible now, with its final gain and pan.
    std::vector<PlayingSound> playing() const;
    /// True while some source or one-shot plays the clip of that name.
    bool isClipPlaying(std::string_view clipName) const;

    const std::deque<PlayRecord>& plays() const { return plays_; }
    /// Plays of a clip in the record.
    int playCount(std::string_view clipName) const;
    void clearPlays() { plays_.clear(); }

    void beforeUpdate() override;
    void endFrame() override;

private:
    friend class AudioSource;
    friend class AudioListener;

    struct OneShot {
        unsigned long long id;
        AudioClipPtr clip;
        Handle<AudioSource> source;  // empty for a system one-shot
        bool attached;               // belongs to a source (ends with it)
        float volumeScale;
        std::string group;
        double position = 0;
        bool fresh;
    };

    void sourceStarted(AudioSource& source);
    void sourceOneShot(AudioSource& source, const AudioClipPtr& clip, float volumeScale);
    void sourceStopped(const AudioSource& source);
    void record(const AudioClipPtr& clip, std::string object, std::string group, float volume, bool oneShot);
    unsigned long long nextId() { return ++lastId_; }
    void listenerEnabled(AudioListener& listener);
    void listenerDisabled(const AudioListener& listener);
    /// Distance attenuation (0..1) and pan of a source for the current listener.
    void spatialise(const AudioSource& source, float& attenuation, float& pan) const;

    Runtime& runtime_;
    AudioMixer mixer_;
    float listenerVolume_ = 1.f;
    std::vector<Handle<AudioSource>> active_;  // sources that may be playing
    std::vector<OneShot> oneShots_;
    std::vector<Handle<AudioListener>> listeners_;  // enabled listeners, latest last
    std::deque<PlayRecord> plays_;
    unsigned long long lastId_ = 0;
};

}  // namespace kb
