/*
 * Carries a volume from slider to store to mixer. SetValue() is the single path: onStart() and
 * ResetToDefault() first place the slider, then call it.
 */
#include "app/VolumeSlider.h"

#include <cmath>
#include <string>

#include "app/PlayerOptions.h"
#include "app/PreferenceKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Widgets.h"

namespace kerbside {

void VolumeSlider::onStart() {
    options::declareVolumeMixer(runtime());
    const float stored = runtime().store().getFloat(key_);
    // Must come before SetValue(), which copies the slider into the store and would otherwise
    // replace the saved volume with the slider's initial position.
    if (auto* s = Slide.get()) s->setValue(stored, false);
    SetValue();
}

void VolumeSlider::SetValue() {
    auto& store = runtime().store();
    if (auto* s = Slide.get()) store.setFloat(key_, s->value());
    float db = store.getFloat(key_);
    // A hand-edited store must not blast or break the mixer.
    if (!std::isfinite(db) || db < kb::AudioMixer::kSilentDb || db > 0.f) {
        kb::logWarning(std::string(key_) + " = " + std::to_string(db) + " is outside -80..0 dB; using " +
                       (std::isfinite(db) && db < 0.f ? "-80" : "0"));
        // A stored 6 gives 0 and -100 gives -80. Only the mixer receives the corrected value.
        db = std::isfinite(db) && db < 0.f ? kb::AudioMixer::kSilentDb : 0.f;
    }
    runtime().get<kb::AudioSystem>().mixer().setFloat(parameter_, db);
}

void VolumeSlider::ResetToDefault() {
    if (auto* s = Slide.get()) s->setValue(0.f, false);
    SetValue();
}

}  // namespace kerbside
