/*
 * Turns button presses on the settings panel into changes of the stored options. The three
 * steering operations differ only in the mode they hand to select(), which clicks, stores the mode
 * and repaints the markers; the sound switch clicks and leaves the flip and its icon to
 * options::toggleSoundSwitch().
 */
#include "app/SettingsController.h"

#include "app/PlayerOptions.h"
#include "app/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"

namespace kerbside {

const kb::OperationTable& SettingsController::operations() const {
    static const auto table = kb::OperationTable::of<SettingsController>({
        {"UI_Controls", &SettingsController::UI_Controls},
        {"SteeringControls", &SettingsController::SteeringControls},
        {"AccelerometerControls", &SettingsController::AccelerometerControls},
        {"GameControls", &SettingsController::GameControls},
        {"SoundSettings", &SettingsController::SoundSettings},
    });
    return table;
}

// Silent when the controller or its source is missing, so a press still changes the setting.
void SettingsController::click() {
    if (auto* s = sounds.get())
        if (auto* source = s->ButtonAudioSource.get()) source->play();
}

void SettingsController::select(int mode) {
    click();
    options::selectSteeringMode(runtime(), mode);
    // Must follow the store step, because the markers are drawn from the stored mode.
    GameControls();
}

void SettingsController::UI_Controls() { select(options::ButtonsMode); }
void SettingsController::SteeringControls() { select(options::WheelMode); }
void SettingsController::AccelerometerControls() { select(options::TiltMode); }
void SettingsController::GameControls() { options::refreshModeMarkers(runtime(), controls); }

void SettingsController::SoundSettings() {
    click();
    options::toggleSoundSwitch(runtime(), Sound.get(), SoundOn, SoundOff);
}

}  // namespace kerbside
