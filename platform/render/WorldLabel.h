#pragma once
// A flat label in the world: a picture (sprite) filling its box and/or one
// line of text in the game's font, centred in the box and shrunk to fit its
// width. The box lies in the object's local x-y plane, centred on it, and
// reads left to right along +x when looked at along the object's +z (from its
// -z side). Headless it only holds what it shows; the window draws it.

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace kb {

class WorldLabel : public Component {
    KB_COMPONENT(WorldLabel)
public:
    std::string text;            ///< UTF-8, drawn as given (one line; empty: no text)
    SpritePtr sprite;            ///< none: no picture
    Color color = Color::white();  ///< text colour; the picture is tinted by tint
    Color tint = Color::white();
    Vec2 size{1.f, 0.25f};       ///< the box in metres (width, height)
    bool bold = true;
};

}  // namespace kb
