/*
 * On start, hooks one shared listener to whichever supported widgets sit on the object, then adds
 * an audio source and keeps a handle to it. Each widget event ends in ProduceSound, which is also
 * a named operation.
 */
#include "app/ButtonClickSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Widgets.h"

namespace kerbside {

const kb::OperationTable& ButtonClickSound::operations() const {
    static const auto table = kb::OperationTable::of<ButtonClickSound>({
        {"ProduceSound", &ButtonClickSound::ProduceSound},
    });
    return table;
}

// An object with several of these widgets gets a listener on each. Audio is set last, and until
// then ProduceSound does nothing.
void ButtonClickSound::onStart() {
    kb::GameObject& go = gameObject();
    // Listeners hold a handle, so a widget outliving this component stays safe.
    kb::Handle<ButtonClickSound> self(*this);
    auto play = [self] {
        if (auto* s = self.get()) s->ProduceSound();
    };
    if (auto* b = go.getComponent<kb::Button>()) b->onClick.addListener(play);
    if (auto* d = go.getComponent<kb::Dropdown>()) d->onValueChanged.addListener([play](int) { play(); });
    if (auto* s = go.getComponent<kb::Slider>()) s->onValueChanged.addListener([play](float) { play(); });
    if (auto* t = go.getComponent<kb::Toggle>()) t->onValueChanged.addListener([play](bool) { play(); });

    auto& source = go.addComponent<kb::AudioSource>();
    source.clip = Clip;
    // A blend of 0 makes the sound flat, equally loud wherever the object is.
    source.setSpatialBlend(0.f);
    source.outputGroup = Mixer;
    source.playOnAwake = false;
    Audio = source;
}

void ButtonClickSound::ProduceSound() {
    if (auto* a = Audio.get()) a->play();
}

}  // namespace kerbside
