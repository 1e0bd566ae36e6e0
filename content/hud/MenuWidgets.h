#pragma once
// The menus' widgets beyond UiKit's buttons: a slider with its fill and
// handle, a labelled check box, a drop-down, a button whose first child is a
// selection marker, a modal box, and a focus navigator for a panel.

#include <string>
#include <vector>

#include "content/hud/UiKit.h"
#include "platform/render/Texture.h"

namespace kb {
class Dropdown;
class FocusNavigator;
class Slider;
class Toggle;
}  // namespace kb

namespace content::ui {

/// Colours the menus share.
inline const kb::Color kMenuPanel = kb::Color(0.09f, 0.12f, 0.17f, 0.96f);
inline const kb::Color kMenuShade = kb::Color(0, 0, 0, 0.6f);
inline const kb::Color kMenuBlue = kb::Color::rgb8(40, 120, 200);
inline const kb::Color kMenuGreen = kb::Color::rgb8(46, 160, 67);
inline const kb::Color kMenuGrey = kb::Color::rgb8(70, 78, 92);
inline const kb::Color kMenuRed = kb::Color::rgb8(150, 48, 48);
inline const kb::Color kMenuGold = kb::Color::rgb8(240, 180, 40);

/// A horizontal slider over a track, min..max.
kb::Slider& slider(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place, float min,
                   float max, float value);
/// A check box with a caption on its right.
kb::Toggle& checkBox(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                     const std::string& caption, bool on);
/// A drop-down list showing its chosen option.
kb::Dropdown& dropdown(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                       std::vector<std::string> options);
/// A button whose first child is a marker bar along its bottom edge (hidden),
/// then its caption: the steering-mode buttons.
kb::Button& markedButton(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                         const std::string& caption, const kb::Color& face);
/// A full-screen shade with a centred box; returns the box.
kb::GameObject& modal(kb::Runtime& rt, kb::Transform& parent, const std::string& name, kb::Vec2 boxSize,
                      kb::GameObject** shadeOut = nullptr);
/// Lets the arrow keys, Enter and a controller's pad move through the
/// widgets under an object.
kb::FocusNavigator& navigable(kb::GameObject& panel, int priority = 0);
/// An image showing a sprite (not hit by the pointer).
kb::GameObject& picture(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                        const kb::SpritePtr& sprite, const kb::Color& tint = kb::Color::white());

}  // namespace content::ui
