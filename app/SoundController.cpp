/*
 * Builds the click source at start and plays it on request. Other controllers may bypass
 * ButtonClick() and play ButtonAudioSource directly, as SettingsController does, so the handle has
 * to be filled before a press can be heard.
 */
#include "app/SoundController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace kerbside {

const kb::OperationTable& SoundController::operations() const {
    static const auto table = kb::OperationTable::of<SoundController>({
        {"ButtonClick", &SoundController::ButtonClick},
    });
    return table;
}

void SoundController::onStart() {
    // With a clip set, the new source replaces one assigned in the scene; without a clip, the
    // assigned one stays.
    if (ButtonAudioClip) ButtonAudioSource = &CreateAudioSource(ButtonAudioClip, gameObject());
}

void SoundController::ButtonClick() {
    if (auto* source = ButtonAudioSource.get()) source->play();
    else kb::logWarning("SoundController: no click source set");
}

kb::AudioSource& SoundController::CreateAudioSource(const kb::AudioClipPtr& clip, kb::GameObject& object) {
    // Adds another component on each call; nothing is reused.
    auto& source = object.addComponent<kb::AudioSource>();
    source.clip = clip;
    source.playOnAwake = false;
    source.loop = false;
    source.rolloff = kb::AudioRolloff::Linear;
    source.stop();
    return source;
}

}  // namespace kerbside
