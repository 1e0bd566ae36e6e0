/*
 * Turns stored options into live state: the steering mode into two static vehicle flags, the sound
 * switch into listener volume and an icon. The functions keep nothing themselves; the preference
 * store carries the choices between callers.
 */
#include "app/PlayerOptions.h"

#include <string>

#include "app/PreferenceKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/VehicleController.h"

namespace kerbside::options {

void applySteeringFlags(int mode) {
    if (mode < 0 || mode >= kSteeringModes) {
        kb::logWarning("Steering mode " + std::to_string(mode) + " is unknown; the steering stays as it is");
        return;
    }
    kb::VehicleController::useTiltSteering = mode == TiltMode;
    kb::VehicleController::useSteeringWheel = mode == WheelMode;
}

void selectSteeringMode(kb::Runtime& rt, int mode) {
    applySteeringFlags(mode);
    rt.store().setInt(keys::Controls, mode);
}

void refreshModeMarkers(kb::Runtime& rt, const std::vector<kb::Handle<kb::GameObject>>& controls) {
    // Null or childless buttons are skipped but still hold their position, so later ones keep
    // matching their mode. With no stored mode the key reads 0 and the first button is marked.
    for (size_t i = 0; i < controls.size(); ++i) {
        kb::GameObject* button = controls[i].get();
        if (!button || button->transform().children().empty()) continue;
        // Read anew for each button, as the menu's rule says.
        const bool chosen = static_cast<int>(i) == rt.store().getInt(keys::Controls);
        button->transform().children().front()->gameObject().setActive(chosen);
    }
}

// The icon may be null; the volume is set all the same.
void applySoundSwitch(kb::Runtime& rt, kb::Image* icon, const kb::SpritePtr& on, const kb::SpritePtr& off) {
    const bool muted = rt.store().getInt(keys::SoundOFF) != 0;
    rt.get<kb::AudioSystem>().setListenerVolume(muted ? 0.f : 1.f);
    if (icon) icon->sprite = muted ? off : on;
}

void toggleSoundSwitch(kb::Runtime& rt, kb::Image* icon, const kb::SpritePtr& on, const kb::SpritePtr& off) {
    auto& store = rt.store();
    // Any nonzero value counts as muted and becomes 0, while 0 becomes 1. The write comes first
    // because applySoundSwitch reads the store again.
    store.setInt(keys::SoundOFF, store.getInt(keys::SoundOFF) != 0 ? 0 : 1);
    applySoundSwitch(rt, icon, on, off);
}

void declareVolumeMixer(kb::Runtime& rt) {
    auto& mixer = rt.get<kb::AudioSystem>().mixer();
    // The music group stands for the whole set: once it exists, returning here keeps the volumes
    // from being put back to 0 dB.
    if (mixer.hasGroup(MusicGroup)) return;
    mixer.exposeParameter(std::string(MusicVolume), 0.f);
    mixer.exposeParameter(std::string(EffectsVolume), 0.f);
    mixer.addGroup(std::string(MusicGroup), std::string(MusicVolume));
    mixer.addGroup(std::string(EffectsGroup), std::string(EffectsVolume));
}

}  // namespace kerbside::options
