#pragma once
// The option rules the main menu and the in-game settings share: the three
// steering modes and their vehicle flags, the mode markers, the sound switch,
// and the mixer's two exposed volume parameters.

#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Texture.h"

namespace kb {
class Image;
class Runtime;
}  // namespace kb

namespace kerbside::options {

/// Steering modes as stored under "Controls".
enum SteeringMode : int { ButtonsMode = 0, WheelMode = 1, TiltMode = 2 };
inline constexpr int kSteeringModes = 3;

/// Mixer parameters and the groups that follow them.
inline constexpr std::string_view MusicVolume = "MusicVolume";
inline constexpr std::string_view EffectsVolume = "EffectsVolume";
inline constexpr std::string_view MusicGroup = "Music";
inline constexpr std::string_view EffectsGroup = "Effects";

/// Sets the vehicle controller's global tilt and wheel flags for a mode
/// (0 buttons: both off; 1 wheel; 2 tilt). Other values: an error line, no change.
void applySteeringFlags(int mode);
/// Sets the flags and writes "Controls".
void selectSteeringMode(kb::Runtime& rt, int mode);
/// Shows the first child of controls[i] exactly when i is the stored mode.
void refreshModeMarkers(kb::Runtime& rt, const std::vector<kb::Handle<kb::GameObject>>& controls);

/// Applies the stored sound switch: listener volume and the icon's sprite.
void applySoundSwitch(kb::Runtime& rt, kb::Image* icon, const kb::SpritePtr& on, const kb::SpritePtr& off);
/// Flips "SoundOFF", then applies it.
void toggleSoundSwitch(kb::Runtime& rt, kb::Image* icon, const kb::SpritePtr& on, const kb::SpritePtr& off);

/// Declares the two volume parameters (0 dB) and the "Music" and "Effects"
/// groups on the runtime's mixer; later calls keep the values set.
void declareVolumeMixer(kb::Runtime& rt);

}  // namespace kerbside::options
