/*
 * Adds a settings strip to the pause screen of a finished HUD. A SettingsController on the strip
 * receives the clicks by operation name, while the starting look, meaning the marked mode and the
 * sound icon, is read here from the preference store. The HUD's pause screen therefore has to
 * exist before this runs.
 */
#include "content/hud/PauseSettings.h"

#include <string>

#include "app/PlayerOptions.h"
#include "app/PreferenceKeys.h"
#include "app/SettingsController.h"
#include "app/SoundController.h"
#include "content/hud/GameplayHud.h"
#include "content/hud/MenuArt.h"
#include "content/hud/MenuWidgets.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content {

void buildPauseSettings(kb::Runtime& rt, GameplayHud& hud, kerbside::SoundController& sounds) {
    using ui::Place;
    kb::GameObject* pause = hud.PauseScreen.get();
    // A HUD without a pause screen gets no strip, and that is not an error.
    if (!pause) return;
    kb::Transform& p = pause->transform();

    kb::GameObject& strip = ui::panel(rt, p, "Settings", Place::at(ui::kCentre, {0, -250}, {700, 96}), ui::kMenuPanel);
    kb::Transform& s = strip.transform();
    auto& settings = strip.addComponent<kerbside::SettingsController>();
    settings.sounds = sounds;
    kb::Text& caption = ui::label(rt, s, "SteeringLabel", Place::at(ui::kLeft, {16, 0}, {120, 40}), "Steering", 24);
    caption.alignment = kb::TextAnchor::MiddleLeft;
    // The index ties everything together: caption, operation, stored value and place in
    // settings.controls. Keep both arrays in the same order. A stored value outside 0 to 2 leaves
    // all three markers hidden.
    const char* modes[] = {"BUTTONS", "WHEEL", "TILT"};
    const char* ops[] = {"UI_Controls", "SteeringControls", "AccelerometerControls"};
    const int stored = rt.store().getInt(kerbside::keys::Controls);
    for (int i = 0; i < 3; ++i) {
        // Left edges fall at 140, 280 and 420, which leaves gaps of 10 and ends the row at 550,
        // clear of the sound switch.
        kb::Button& b = ui::markedButton(rt, s, std::string("Mode") + modes[i], Place::at(ui::kLeft, {140.f + i * 140.f, 0}, {130, 64}),
                                         modes[i], ui::kMenuBlue);
        ui::onClick(b, settings, ops[i]);
        // The scene shows the stored choice; the controller itself does nothing at start.
        b.transform().children().front()->gameObject().setActive(i == stored);
        settings.controls.push_back(b.gameObject());
    }
    kb::GameObject& sound = ui::panel(rt, s, "SoundSwitch", Place::at(ui::kRight, {-16, 0}, {72, 72}), ui::kMenuGrey);
    const bool muted = rt.store().getInt(kerbside::keys::SoundOFF) != 0;
    kb::GameObject& icon = ui::picture(rt, sound.transform(), "Icon", Place::stretch(), muted ? art::speakerOff() : art::speakerOn());
    auto& toggle = sound.addComponent<kb::Button>();
    // The icon lets the pointer through, so the grey panel behind it is what gets clicked.
    toggle.targetGraphic = sound.getComponent<kb::Image>();
    ui::onClick(toggle, settings, "SoundSettings");
    // The controller is given the icon's image and both sprites, the same pictures the starting
    // icon was chosen from.
    settings.Sound = icon.getComponent<kb::Image>();
    settings.SoundOn = art::speakerOn();
    settings.SoundOff = art::speakerOff();
    // The navigator covers the whole pause screen, not just the strip, with a priority above the
    // default 0.
    ui::navigable(*pause, 1);
}

}  // namespace content
