/*
 * Tracks what is playing, moves it forward in time and reports it with its final gain and pan.
 * Sources register themselves and their one-shots here, while flat sounds come in through
 * playOneShot. Each frame, beforeUpdate advances sounds and removes the ended ones, and endFrame
 * then clears the fresh marks so that sounds begun in that frame start moving in the next. Gains
 * are worked out when playing() is called, from the settings of that moment. Sources and listeners
 * are held by handles, which must be checked for null before use.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kb {

void AudioSystem::setListenerVolume(float volume) {
    if (!std::isfinite(volume)) {
        logError("listener volume: non-finite value ignored");
        return;
    }
    listenerVolume_ = std::clamp(volume, 0.f, 1.f);
}

void AudioSystem::playOneShot(const AudioClipPtr& clip, float volume, const std::string& group) {
    if (!clip) {
        logError("playOneShot without a clip");
        return;
    }
    if (!std::isfinite(volume)) volume = 1.f;
    volume = std::clamp(volume, 0.f, 1.f);
    oneShots_.push_back({nextId(), clip, {}, false, volume, group, 0, runtime_.inFrame()});
    record(clip, "", group, volume, true);
}

void AudioSystem::sourceStarted(AudioSource& source) {
    source.playbackId_ = nextId();
    Handle<AudioSource> h(source);
    // A restarted source may still be listed; a second entry would advance it twice per frame and
    // mix it twice.
    if (std::find(active_.begin(), active_.end(), h) == active_.end()) active_.push_back(h);
    record(source.clip, source.gameObject().name(), source.outputGroup, source.volume(), false);
}

void AudioSystem::sourceOneShot(AudioSource& source, const AudioClipPtr& clip, float volumeScale) {
    // The scale is stored without the source's volume, which playing() applies later along with
    // mute, pitch and distance, so changes to those reach a one-shot already running. The output
    // group, by contrast, is fixed here.
    oneShots_.push_back({nextId(), clip, Handle<AudioSource>(source), true, volumeScale, source.outputGroup, 0,
                         runtime_.inFrame()});
    record(clip, source.gameObject().name(), source.outputGroup, source.volume() * volumeScale, true);
}

void AudioSystem::sourceStopped(const AudioSource& source) {
    // System one-shots are not attached to a source and so survive any stop.
    std::erase_if(oneShots_, [&](const OneShot& s) { return s.attached && s.source.get() == &source; });
}

void AudioSystem::record(const AudioClipPtr& clip, std::string object, std::string group, float volume, bool oneShot) {
    // Dropping the oldest before adding keeps the record at kMaxPlayRecords or fewer.
    if (plays_.size() >= kMaxPlayRecords) plays_.pop_front();
    plays_.push_back({clip ? clip->name : "", std::move(object), std::move(group), volume, oneShot,
                      runtime_.time().frameCount()});
}

int AudioSystem::playCount(std::string_view clipName) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& r) { return r.clip == clipName; }));
}

void AudioSystem::beforeUpdate() {
    const double dt = runtime_.time().unscaledDeltaTime();
    // The predicate also does the advancing; erase_if calls it once per element, so each listed
    // source moves once per frame. A paused source keeps playing_ set and stays listed.
    std::erase_if(active_, [&](const Handle<AudioSource>& h) {
        AudioSource* s = h.get();
        if (!s) return true;
        s->advance(dt);
        return !s->playing_;
    });
    // The order of the tests matters: a one-shot whose source is gone is removed first, even a
    // fresh one, which also makes the later use of o.source valid. One whose source is paused is
    // held in place.
    std::erase_if(oneShots_, [&](OneShot& o) {
        if (o.attached) {
            AudioSource* s = o.source.get();
            if (!s) return true;
            if (s->paused_) return false;
        }
        if (o.fresh) return false;
        o.position += dt * (o.attached ? std::max(o.source->pitch, 0.f) : 1.f);
        // At 0.02 s per frame and normal pitch, a 0.05 s clip reaches 0.06 s and is removed on its
        // third advance.
        return o.position >= o.clip->length() - kPlaybackSlack;
    });
}

void AudioSystem::endFrame() {
    for (auto& h : active_)
        if (AudioSource* s = h.get()) s->fresh_ = false;
    for (auto& o : oneShots_) o.fresh = false;
}

// Mute and volume play no part here: a sound at zero gain still counts as playing, a paused one
// does not.
bool AudioSystem::isClipPlaying(std::string_view clipName) const {
    for (const auto& h : active_)
        if (const AudioSource* s = h.get())
            if (s->isPlaying() && s->clip && s->clip->name == clipName) return true;
    for (const auto& o : oneShots_)
        if (o.clip->name == clipName && (!o.attached || (o.source && !o.source->paused_))) return true;
    return false;
}

void AudioSystem::listenerEnabled(AudioListener& listener) {
    // Removing it first moves a listener enabled again to the end, as the latest, instead of
    // listing it twice.
    listenerDisabled(listener);
    listeners_.push_back(Handle<AudioListener>(listener));
}

void AudioSystem::listenerDisabled(const AudioListener& listener) {
    std::erase_if(listeners_, [&](const Handle<AudioListener>& h) { return !h || h.get() == &listener; });
}

void AudioSystem::spatialise(const AudioSource& source, float& attenuation, float& pan) const {
    attenuation = 1.f;
    pan = 0.f;
    const float blend = source.spatialBlend();
    if (blend <= 0.f) return;
    const AudioListener* listener = nullptr;
    // Searches from the latest listener back to the first one that still exists; with none, the
    // caller gets full attenuation gain and centre pan.
    for (auto it = listeners_.rbegin(); it != listeners_.rend() && !listener; ++it) listener = it->get();
    if (!listener) return;

    const Vec3 offset = source.transform().position() - listener->transform().position();
    const float d = glm::length(offset);
    // The floor keeps the near distance above zero and the far one is never below it, so the
    // divisions below have a positive divisor.
    const float minD = std::max(source.minDistance, 1e-3f);
    const float maxD = std::max(source.maxDistance, minD);
    float att;
    // With distances 1 and 5, a source 3 away gets 0.5 on the linear curve and 1/3 on the
    // logarithmic one. Beyond the far distance linear reaches 0, while logarithmic stays at near /
    // far, here 0.2.
    if (source.rolloff == AudioRolloff::Linear)
        att = maxD > minD ? 1.f - std::clamp((d - minD) / (maxD - minD), 0.f, 1.f) : (d <= minD ? 1.f : 0.f);
    else
        att = d <= minD ? 1.f : (d >= maxD ? minD / maxD : minD / d);
    // Blend mixes flat and positional sound: 0.5 with an attenuation of 0.2 gives 0.5 + 0.1 = 0.6.
    attenuation = (1.f - blend) + blend * att;
    // Pan is the sideways share of the unit direction to the source: blend when it is directly
    // right, 0 when straight ahead. Almost on top of the listener there is no usable direction, so
    // pan stays 0.
    if (d > 1e-4f) pan = blend * std::clamp(glm::dot(offset / d, listener->transform().right()), -1.f, 1.f);
}

std::vector<PlayingSound> AudioSystem::playing() const {
    std::vector<PlayingSound> out;
    const float master = listenerVolume_;
    for (const auto& h : active_) {
        const AudioSource* s = h.get();
        if (!s || !s->isPlaying() || !s->clip) continue;
        float att, pan;
        spatialise(*s, att, pan);
        // A muted source is still listed, with gain 0, because its position goes on advancing.
        const float gain = s->mute ? 0.f : master * s->volume() * mixer_.groupGain(s->outputGroup) * att;
        out.push_back({s->playbackId(), s->clip, s->time(), std::max(s->pitch, 0.f), s->loop, gain, pan});
    }
    for (const auto& o : oneShots_) {
        // For a system one-shot this is already the full gain, since its volume was stored as the
        // scale; an attached one is further shaped by its source below.
        float gain = master * o.volumeScale * mixer_.groupGain(o.group);
        float pan = 0.f;
        float pitch = 1.f;
        if (o.attached) {
            const AudioSource* s = o.source.get();
            if (!s || s->paused_) continue;
            float att;
            spatialise(*s, att, pan);
            gain = s->mute ? 0.f : gain * s->volume() * att;
            pitch = std::max(s->pitch, 0.f);
        }
        out.push_back({o.id, o.clip, o.position, pitch, false, gain, pan});
    }
    return out;
}

}  // namespace kb
