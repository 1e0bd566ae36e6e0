/*
 * Builds a round gauge out of circles, thin panels and labels, and hands back the needle for the
 * caller to turn. Ticks, figures and needle share one angle convention, so a needle turned by the
 * same linear mapping from value to angle points at the matching tick. The parts are added from
 * back to front, rim first and hub last.
 */
#include "content/hud/DialFace.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

using ui::Place;

const kb::Color kFace = kb::Color(0.05f, 0.06f, 0.08f, 0.92f);
const kb::Color kRim = kb::Color(0.75f, 0.78f, 0.82f, 1.f);
const kb::Color kTick = kb::Color(0.9f, 0.92f, 0.95f, 1.f);
const kb::Color kNeedle = kb::Color::rgb8(235, 70, 50);

/// The point at an angle (degrees, counter-clockwise from up) and radius from the centre.
kb::Vec2 around(float degrees, float radius) {
    // The minus sign makes positive angles run counter-clockwise: 90 degrees gives (-radius, 0),
    // the left side of the dial.
    const float a = degrees * 3.14159265f / 180.f;
    return {-std::sin(a) * radius, std::cos(a) * radius};
}

/// A figure without a trailing ".0" (20, 1.5).
std::string figure(float value) {
    // 20 is whole and gives "20". 1.5 is not, so it becomes "1.500000" and is cut one digit after
    // the point, to "1.5".
    const float rounded = std::round(value);
    if (std::fabs(value - rounded) < 1e-3f) return std::to_string(static_cast<int>(rounded));
    std::string s = std::to_string(std::round(value * 10.f) / 10.f);
    return s.substr(0, s.find('.') + 2);
}

void passThrough(kb::GameObject& go) {
    if (auto* image = go.getComponent<kb::Image>()) image->raycastTarget = false;
}

}  // namespace

kb::GameObject& buildDialFace(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                              const DialScale& scale) {
    kb::GameObject& dial = ui::rect(rt, parent, name, place);
    kb::Transform& d = dial.transform();
    // The shorter side, so the circle fits a place that is not square.
    const float size = std::min(place.size.x, place.size.y);
    ui::icon(rt, d, "Rim", Place::at(ui::kCentre, {0, 0}, {size, size}), kb::textures::Icon::Circle, kRim);
    // Being 6 smaller across, the face leaves a ring of 3 of the rim showing all round.
    ui::icon(rt, d, "Face", Place::at(ui::kCentre, {0, 0}, {size - 6, size - 6}), kb::textures::Icon::Circle, kFace);

    // Ticks: short ones every tickStep, long ones with a figure every figureStep.
    const float radius = size * 0.5f - 6.f;
    // The small addition keeps the last tick when the division comes out just under a whole
    // number. 140 by 10 gives 14, hence 15 ticks counting the one at 0; a step of 0 leaves only
    // that one.
    const int ticks = scale.tickStep > 0 ? static_cast<int>(std::floor(scale.maxValue / scale.tickStep + 1e-3f)) : 0;
    for (int i = 0; i <= ticks; ++i) {
        const float value = i * scale.tickStep;
        // Linear from zeroAngle to fullAngle, so maxValue must not be 0. With the default scale 70
        // gives 120 - 240 * 70 / 140 = 0, straight up.
        const float angle = scale.zeroAngle + (scale.fullAngle - scale.zeroAngle) * value / scale.maxValue;
        // The remainder is the signed distance to the nearest multiple, so a value slightly below
        // one still counts. With a step of 20, 40 gives 0 and a long tick, while 30 gives a
        // distance of 10 and a short one.
        const bool major = scale.figureStep > 0 && std::fabs(std::remainder(value, scale.figureStep)) < 1e-3f;
        const float length = major ? 9.f : 5.f;
        // The tick is placed by its middle, half its length inside the radius, so long and short
        // ones end on the same outer circle.
        kb::GameObject& tick = ui::panel(rt, d, "Tick" + std::to_string(i),
                                         Place::at(ui::kCentre, around(angle, radius - length * 0.5f), {major ? 3.f : 2.f, length}),
                                         kTick);
        tick.transform().setLocalEulerAngles({0, 0, angle});
        passThrough(tick);
        if (!major) continue;
        kb::Text& t = ui::label(rt, d, "Figure" + std::to_string(i), Place::at(ui::kCentre, around(angle, radius - 21.f), {30, 16}),
                                figure(value / scale.figureDivisor), 13, kTick);
        t.wrap = false;
    }
    kb::Text& caption = ui::label(rt, d, "Caption", Place::at(ui::kCentre, {0, -size * 0.26f}, {size * 0.7f, 16}), scale.caption, 12,
                                  kb::Color(1, 1, 1, 0.7f));
    caption.wrap = false;

    kb::GameObject& needle = ui::panel(rt, d, "Needle", Place::at(ui::kCentre, {0, 0}, {4, radius - 8.f}), kNeedle);
    needle.getComponent<kb::RectTransform>()->pivot = {0.5f, 0.f};  // turns about the dial's centre
    // Rests at the zero mark until something turns it.
    needle.transform().setLocalEulerAngles({0, 0, scale.zeroAngle});
    passThrough(needle);
    ui::icon(rt, d, "Hub", Place::at(ui::kCentre, {0, 0}, {12, 12}), kb::textures::Icon::Circle, kRim);
    return needle;
}

}  // namespace content
