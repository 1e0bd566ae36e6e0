/*
 * Turns output group names into linear gains from volumes given in decibels. Parameters and groups
 * sit in separate maps joined only by name, so they can be declared in either order. Nothing is
 * cached: groupGain reads the current parameter values on each call, so a setFloat takes effect at
 * the next query.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace kb {

void AudioMixer::exposeParameter(const std::string& name, float initial) {
    // try_emplace leaves an existing entry alone; a repeat declaration then moves only the value
    // that clearFloat restores.
    auto [it, added] = params_.try_emplace(name, Parameter{initial, initial});
    if (!added) it->second.initial = initial;
}

void AudioMixer::addGroup(const std::string& name, const std::string& volumeParameter, const std::string& parent) {
    groups_[name] = Group{volumeParameter, parent};
}

bool AudioMixer::setFloat(std::string_view name, float value) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        logError("audio mixer has no exposed parameter \"" + std::string(name) + "\"");
        return false;
    }
    if (!std::isfinite(value)) {
        logError("audio mixer parameter \"" + std::string(name) + "\" refused a non-finite value");
        return false;
    }
    it->second.value = value;
    return true;
}

std::optional<float> AudioMixer::getFloat(std::string_view name) const {
    auto it = params_.find(name);
    if (it == params_.end()) {
        logError("audio mixer has no exposed parameter \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    return it->second.value;
}

bool AudioMixer::clearFloat(std::string_view name) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        logError("audio mixer has no exposed parameter \"" + std::string(name) + "\"");
        return false;
    }
    it->second.value = it->second.initial;
    return true;
}

std::vector<std::string> AudioMixer::parameterNames() const {
    std::vector<std::string> out;
    for (const auto& [name, p] : params_) out.push_back(name);
    return out;
}

float AudioMixer::groupGain(std::string_view group) const {
    float gain = 1.f;
    // Walk up to the master output; the step limit guards against a parent cycle.
    for (int depth = 0; !group.empty() && depth < 16; ++depth) {
        auto it = groups_.find(group);
        if (it == groups_.end()) {
            // insert reports true only for a new name, so repeated queries for the same unknown
            // group log once.
            if (reportedGroups_.insert(std::string(group)).second)
                logError("audio mixer has no output group \"" + std::string(group) + "\"; playing at full volume");
            break;
        }
        if (!it->second.volumeParameter.empty()) {
            auto p = params_.find(it->second.volumeParameter);
            // Gains multiply up the chain: -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01.
            // A parameter that was not exposed leaves the gain as it is.
            if (p != params_.end()) gain *= decibelsToGain(p->second.value);
        }
        group = it->second.parent;
    }
    return gain;
}

float AudioMixer::decibelsToGain(float db) {
    // Written as a negated comparison so that NaN also ends up as silence.
    if (!(db > kSilentDb)) return 0.f;
    return std::pow(10.f, std::min(db, kMaxDb) / 20.f);
}

}  // namespace kb
