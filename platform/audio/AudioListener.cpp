/*
 * Adds this listener to the audio system on enable and withdraws it on disable, where a missing
 * system is tolerated.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"

namespace kb {

void AudioListener::onEnable() { runtime().get<AudioSystem>().listenerEnabled(*this); }

void AudioListener::onDisable() {
    if (auto* audio = runtime().tryGet<AudioSystem>()) audio->listenerDisabled(*this);
}

}  // namespace kb
