#pragma once
// The in-game copy of the main menu's steering-mode and sound switches (the
// pause screen's settings). Unlike the main menu it does nothing when it
// starts: its markers and icon show what the scene set until a press.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Texture.h"

namespace kb {
class Image;
}

namespace kerbside {

class SoundController;

class SettingsController : public kb::Component {
    KB_COMPONENT(SettingsController)
public:
    kb::Handle<SoundController> sounds;  ///< the scene's click
    kb::Handle<kb::Image> Sound;         ///< icon of the sound switch
    kb::SpritePtr SoundOn;
    kb::SpritePtr SoundOff;
    /// The three steering-mode buttons in mode order; each one's first child is its marker.
    std::vector<kb::Handle<kb::GameObject>> controls;

    void UI_Controls();
    void SteeringControls();
    void AccelerometerControls();
    /// Shows the marker of the stored mode.
    void GameControls();
    /// Flips the sound switch.
    void SoundSettings();

    const kb::OperationTable& operations() const override;

private:
    void click();
    void select(int mode);
};

}  // namespace kerbside
