#pragma once
// A bus drawn side-on for the loading screen's fleet pictures: a rounded body
// in its paint, a row of windows with pillars, a door, lamps, a skirt stripe
// and wheels with rims, and its name underneath.

#include <string>

#include "content/hud/UiKit.h"

namespace content {

/// Builds the picture under parent at place (about 3.3 : 1 reads best, plus 36
/// units under it for the name) and returns its root.
kb::GameObject& fleetPicture(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const ui::Place& place,
                             const kb::Color& paint, const std::string& caption);

}  // namespace content
