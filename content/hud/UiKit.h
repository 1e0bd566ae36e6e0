#pragma once
// Small helpers the content builders use to lay out UI: a canvas, rects
// placed by anchor, panels, labels and buttons bound to game operations.

#include <string>

#include "platform/core/Arg.h"
#include "platform/math/Math.h"
#include "platform/render/ProceduralTextures.h"

namespace kb {
class Button;
class Component;
class GameObject;
class Image;
class Runtime;
class Text;
class Transform;
}  // namespace kb

namespace content::ui {

/// Where an element sits in its parent: an anchor point (0..1 of the parent;
/// also the element's pivot), an offset from it in canvas units, and a size.
/// stretch() fills the parent.
struct Place {
    kb::Vec2 anchor{0.5f, 0.5f};
    kb::Vec2 offset{0, 0};
    kb::Vec2 size{100, 100};
    bool fill = false;

    static Place at(kb::Vec2 anchor, kb::Vec2 offset, kb::Vec2 size) { return {anchor, offset, size, false}; }
    static Place stretch() { return {{0.5f, 0.5f}, {0, 0}, {0, 0}, true}; }
};

/// Common anchors.
inline constexpr kb::Vec2 kCentre{0.5f, 0.5f};
inline constexpr kb::Vec2 kTop{0.5f, 1.f};
inline constexpr kb::Vec2 kBottom{0.5f, 0.f};
inline constexpr kb::Vec2 kTopLeft{0.f, 1.f};
inline constexpr kb::Vec2 kTopRight{1.f, 1.f};
inline constexpr kb::Vec2 kBottomLeft{0.f, 0.f};
inline constexpr kb::Vec2 kBottomRight{1.f, 0.f};
inline constexpr kb::Vec2 kLeft{0.f, 0.5f};
inline constexpr kb::Vec2 kRight{1.f, 0.5f};

/// A root canvas (1280 x 720 reference, expanded to the screen's shape) drawn in the given order.
kb::GameObject& canvas(kb::Runtime& rt, const std::string& name, int sortingOrder = 0);
/// An empty element.
kb::GameObject& rect(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place);
/// An element with a plain coloured image (hit by the pointer).
kb::GameObject& panel(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                      const kb::Color& color);
/// An element showing one of the generated icons in a colour (not hit by the
/// pointer); the icon keeps its shape whatever the rect's proportions.
kb::GameObject& icon(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                     kb::textures::Icon which, const kb::Color& color = kb::Color::white());
/// A text element (not hit by the pointer).
kb::Text& label(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                const std::string& text, int fontSize = 28, const kb::Color& color = kb::Color::white());
/// A button with a coloured face and a caption.
kb::Button& button(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                   const std::string& caption, const kb::Color& face = kb::Color::rgb8(40, 120, 200));
/// Binds a button's click to an operation of a component (in binding order).
void onClick(kb::Button& button, kb::Component& target, const std::string& operation, kb::Arg arg = {});

}  // namespace content::ui
