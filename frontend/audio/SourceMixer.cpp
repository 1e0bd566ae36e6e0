/*
 * Sums the playing clips into one stereo block, resampling each by linear interpolation. mix()
 * starts a new id at the engine's position and a known id at its own stored cursor, advances it by
 * the block's length and keeps it in a fresh table that replaces the old one. Blocks must
 * therefore be played in the order they were mixed.
 */
#include "frontend/audio/SourceMixer.h"

#include <algorithm>
#include <cmath>

namespace kb::frontend {

void SourceMixer::mix(const std::vector<PlayingSound>& sounds, float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(std::max(frames, 0)) * 2, 0.f);
    std::unordered_map<unsigned long long, Voice> next;
    for (const PlayingSound& s : sounds) {
        if (!s.clip || s.clip->frameCount() == 0 || s.clip->sampleRate <= 0) continue;
        const double length = s.clip->length();
        auto found = voices_.find(s.id);
        Voice v;
        if (found == voices_.end()) {
            v.position = s.position;
        } else {
            v = found->second;
            // Follow a seek: the engine's position moved unlike the frame's time.
            double drift = std::fabs(v.position - s.position);
            // On a loop the distance is taken the short way round: in a 10 s clip, 9.9 against 0.1
            // is a drift of 0.2, not 9.8, so passing the seam is no seek.
            if (s.loop && length > 0) drift = std::min(drift, length - std::fmod(drift, length));
            // An unchanged report never pulls the cursor back, however far it has run ahead.
            if (drift > kResyncSeconds && s.position != v.reported) v.position = s.position;
        }
        v.reported = s.position;

        float pitch = std::isfinite(s.pitch) ? std::max(s.pitch, 0.f) : 0.f;
        float gain = std::isfinite(s.gain) ? std::max(s.gain, 0.f) : 0.f;
        float pan = std::isfinite(s.pan) ? std::clamp(s.pan, -1.f, 1.f) : 0.f;
        // Panning only lowers the opposite side: pan 0.5 gives left half the gain and right all of
        // it.
        float left = gain * std::min(1.f, 1.f - pan), right = gain * std::min(1.f, 1.f + pan);
        const std::vector<float>& samples = s.clip->samples();
        // A 22050 Hz clip at pitch 1 advances half a sample per frame at 44100 Hz output.
        const double step = static_cast<double>(s.clip->sampleRate) / rate_ * pitch;  // source samples per output frame
        double cursor = std::max(0.0, v.position) * s.clip->sampleRate;
        const double count = static_cast<double>(samples.size());
        if (gain > 0 && step > 0) {
            for (int f = 0; f < frames; ++f) {
                if (s.loop) {
                    cursor = std::fmod(cursor, count);
                    if (cursor < 0) cursor += count;
                } else if (cursor >= count) {
                    break;  // a one-off clip has ended
                }
                size_t i0 = static_cast<size_t>(cursor);
                // Past the last sample a loop blends into its first one, while a one-off holds its
                // last.
                size_t i1 = i0 + 1 < samples.size() ? i0 + 1 : (s.loop ? 0 : i0);
                float t = static_cast<float>(cursor - static_cast<double>(i0));
                float sample = samples[i0] + (samples[i1] - samples[i0]) * t;
                out[f * 2] += sample * left;
                out[f * 2 + 1] += sample * right;
                cursor += step;
            }
        } else {
            // A muted sound still moves on, so it comes back at the right place.
            cursor += step * frames;
        }
        v.position = cursor / s.clip->sampleRate;
        if (s.loop && length > 0) v.position = std::fmod(v.position, length);
        next[s.id] = v;
    }
    voices_ = std::move(next);  // playbacks no longer listed have ended
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace kb::frontend
