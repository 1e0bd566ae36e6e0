/*
 * Draws a bus from the side out of layered UI images, with no picture file of its own. One rounded
 * sprite is tinted and stretched for the body, glass and lamps, while the door is made of plain
 * panels and the wheels of circle icons. Parts are placed by fractions of the width and height
 * read from the place at build time, plus a few fixed margins. Later parts lie over earlier ones,
 * so the order of the calls is part of the drawing.
 */
#include "content/hud/FleetPicture.h"

#include <cmath>

#include "content/hud/MenuArt.h"
#include "content/hud/MenuWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

using ui::Place;

/// A rectangle with well-rounded corners (a superellipse), stretched to any size.
const kb::SpritePtr& roundedBox() {
    // Made on the first call and shared by all pictures, so the colour has to come from each
    // image. The value falls through zero where d reaches 1: on the diagonal that is near x = y =
    // 0.89, since 2 * 0.89^6 is about 0.99, which rounds the corners.
    static const kb::SpritePtr sprite = art::softShape("RoundedBox", [](float x, float y) {
        const float d = std::pow(std::fabs(x), 6.f) + std::pow(std::fabs(y), 6.f);
        return (1.f - d) * 12.f;  // soft over the last few texels
    });
    return sprite;
}

kb::GameObject& shape(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                      const kb::Color& color) {
    return ui::picture(rt, parent, name, place, roundedBox(), color);
}

}  // namespace

kb::GameObject& fleetPicture(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                             const kb::Color& paint, const std::string& caption) {
    kb::GameObject& root = ui::rect(rt, parent, name, place);
    kb::Transform& r = root.transform();
    // The place must be taller than 36 units, or nothing is left for the bus. The caption takes 32
    // of them, leaving a gap of 4.
    const float w = place.size.x, h = place.size.y - 36.f;  // the name sits under the bus
    kb::GameObject& art = ui::rect(rt, r, "Bus", Place::at(ui::kTop, {0, 0}, {w, h}));
    kb::Transform& a = art.transform();
    const kb::Color glass = kb::Color::rgb8(30, 44, 58);
    const kb::Color dark = kb::Color::rgb8(24, 26, 30);
    const kb::Color trim = kb::Color(paint.r * 0.55f, paint.g * 0.55f, paint.b * 0.55f, 1.f);

    // Body above the wheels' centre line, its shadow on the road.
    shape(rt, a, "Shadow", Place::at(ui::kBottom, {0, 0}, {w * 0.96f, h * 0.1f}), kb::Color(0, 0, 0, 0.35f));
    shape(rt, a, "Body", Place::at(ui::kBottom, {0, h * 0.12f}, {w, h * 0.86f}), paint);
    shape(rt, a, "Skirt", Place::at(ui::kBottom, {0, h * 0.24f}, {w * 0.97f, h * 0.08f}), trim);

    // Windows in a row, the windscreen at the front (right), the door behind it.
    const float bandY = h * 0.56f, bandH = h * 0.3f;
    // Starts 0.08h lower than the side windows and is 0.08h taller, so both end at 0.86h.
    shape(rt, a, "Windscreen", Place::at(ui::kBottomRight, {-w * 0.012f, bandY - h * 0.08f}, {w * 0.07f, bandH + h * 0.08f}), glass);
    kb::GameObject& door = ui::panel(rt, a, "Door", Place::at(ui::kBottomRight, {-w * 0.1f, h * 0.18f}, {w * 0.085f, h * 0.68f}), glass);
    door.getComponent<kb::Image>()->raycastTarget = false;
    kb::GameObject& seam = ui::panel(rt, door.transform(), "DoorSeam", Place::at(ui::kCentre, {0, 0}, {2, h * 0.66f}), paint);
    seam.getComponent<kb::Image>()->raycastTarget = false;
    const int windows = 6;
    const float left = w * 0.03f, right = w * 0.8f;
    // With w = 330 the row is 254 units long and a pane about 42; the 3 unit inset on each side
    // leaves 6 unit pillars of body paint.
    const float pane = (right - left) / windows;
    for (int i = 0; i < windows; ++i) {
        kb::GameObject& win = shape(rt, a, "Window" + std::to_string(i),
                                    Place::at(ui::kBottomLeft, {left + pane * i + 3.f, bandY}, {pane - 6.f, bandH}), glass);
        // A pale glint across the upper corner of each pane.
        shape(rt, win.transform(), "Glint", Place::at(ui::kTopLeft, {4, -3}, {pane * 0.35f, bandH * 0.22f}),
              kb::Color(1, 1, 1, 0.18f));
    }
    shape(rt, a, "HeadLight", Place::at(ui::kBottomRight, {-2.f, h * 0.34f}, {w * 0.025f, h * 0.1f}), kb::Color::rgb8(255, 236, 170));
    shape(rt, a, "TailLight", Place::at(ui::kBottomLeft, {1.f, h * 0.34f}, {w * 0.02f, h * 0.12f}), kb::Color::rgb8(210, 30, 30));
    shape(rt, a, "Sign", Place::at(ui::kTopRight, {-w * 0.012f, -h * 0.06f}, {w * 0.2f, h * 0.09f}), kb::Color::rgb8(255, 160, 30));

    // Wheels with rims and hubs, half under the body.
    const float wheel = h * 0.34f;
    // The given x is the wheel's centre, hence the half-width taken off. A wheel reaches from
    // 0.02h to 0.36h, so 0.1h of it shows below the body, which starts at 0.12h.
    for (float x : {w * 0.2f, w * 0.78f}) {
        const Place at = Place::at(ui::kBottomLeft, {x - wheel * 0.5f, h * 0.02f}, {wheel, wheel});
        kb::GameObject& tyre = ui::icon(rt, a, "Wheel", at, kb::textures::Icon::Circle, dark);
        ui::icon(rt, tyre.transform(), "Rim", Place::at(ui::kCentre, {0, 0}, {wheel * 0.56f, wheel * 0.56f}),
                 kb::textures::Icon::Circle, kb::Color::rgb8(190, 194, 200));
        ui::icon(rt, tyre.transform(), "Hub", Place::at(ui::kCentre, {0, 0}, {wheel * 0.2f, wheel * 0.2f}),
                 kb::textures::Icon::Circle, kb::Color::rgb8(90, 94, 100));
    }

    kb::Text& label = ui::label(rt, r, "Name", Place::at(ui::kBottom, {0, 0}, {w, 32}), caption, 26, kb::Color(1, 1, 1, 0.85f));
    label.wrap = false;
    return root;
}

}  // namespace content
