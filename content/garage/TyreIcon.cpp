/*
 * Paints a round tyre icon pixel by pixel and returns it as a sprite. tyreIcon turns sample points
 * of the square into a radius and angle about the centre and asks colourAt for the colour there:
 * rubber, or a part of the rim style, shaded by angle. It then blends a pixel's samples into one
 * colour. Radii are fractions of the tyre's radius, so the drawing scales with the icon.
 */
#include "content/garage/TyreIcon.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace content {

namespace {

constexpr float kIconPi = 3.14159265358979f;
const kb::Color kRubber = kb::Color::rgb8(34, 34, 38);
const kb::Color kWell = kb::Color::rgb8(16, 16, 18);
const kb::Color kDark = kb::Color::rgb8(58, 60, 66);
const kb::Color kRed = kb::Color::rgb8(208, 44, 40);

/// Whether an angle lies within `halfWidth` (as arc length at radius r) of one of n spokes turned by `turn`.
bool onSpoke(float angle, float r, int n, float halfWidth, float turn = 0.f) {
    const float step = 2.f * kIconPi / static_cast<float>(n);
    // Four added turns keep fmod's input positive for the negative angles atan2 gives, and being
    // whole turns they do not shift the spokes.
    float a = std::fmod(angle - turn + 2.f * kIconPi * 4.f, step);
    // Distance to the nearer spoke centre. With 8 spokes the step is 0.785, so angle 0.7 is 0.085
    // from the next spoke; at r 0.5 that is an arc of 0.043, inside a half width of 0.075.
    a = std::min(a, step - a);
    return a * r < halfWidth;
}

kb::Color shade(const kb::Color& c, float f) { return kb::Color(c.r * f, c.g * f, c.b * f, c.a); }

/// The colour of the tyre at radius r (1 = tread) and angle a; alpha 0 outside.
kb::Color colourAt(const TyreItem& t, float r, float a) {
    if (r > 1.f) return kb::Color(0, 0, 0, 0);
    const kb::Color& rim = t.rimColor;
    // Light from the top left: a little brighter there, darker at the bottom right.
    const float light = 0.85f + 0.25f * std::cos(a - 2.4f);
    const int n = t.spokes;
    const float rimR = t.rim == RimStyle::Sport ? 0.72f : t.rim == RimStyle::Dish ? 0.66f : 0.64f;
    if (r > rimR) return shade(kRubber, r > 0.93f ? 0.8f : 1.f);
    // In each style the first match wins, so the order of tests matters: in Steel, r 0.05 takes
    // the rim colour before the r < 0.17 test could make it dark.
    switch (t.rim) {
        case RimStyle::Steel:
            if (r > rimR - 0.05f) return shade(rim, light * 1.1f);
            if (r < 0.08f) return shade(rim, light);
            if (r < 0.17f) return kDark;
            for (int i = 0; i < n; ++i) {
                const float h = 2.f * kIconPi * i / n;
                const float dx = r * std::cos(a) - 0.38f * std::cos(h), dy = r * std::sin(a) - 0.38f * std::sin(h);
                // Inside a hole of radius 0.07 centred 0.38 from the axle; comparing squares saves
                // a root.
                if (dx * dx + dy * dy < 0.07f * 0.07f) return kWell;
            }
            return shade(rim, light * 0.95f);
        case RimStyle::Star:
            if (r > rimR - 0.07f) return shade(rim, light * 1.1f);
            if (r < 0.09f) return kDark;
            if (r < 0.18f || onSpoke(a, r, n, 0.075f)) return shade(rim, light);
            return kWell;
        case RimStyle::Sport:
            if (r > rimR - 0.06f) return shade(rim, light * 1.2f);
            // The lip test has already taken r above 0.66, so this leaves a red band from 0.63 to
            // 0.66.
            if (r > rimR - 0.09f) return kRed;
            if (r < 0.07f) return kRed;
            if (r < 0.15f) return shade(rim, light * 1.2f);
            // Spokes come in pairs, 0.09 radians either side of a shared centre line; a count of 9
            // or 10 gives 5 pairs.
            if (onSpoke(a, r, (n + 1) / 2, 0.03f, 0.09f) || onSpoke(a, r, (n + 1) / 2, 0.03f, -0.09f))
                return shade(rim, light * 1.3f);
            return kWell;
        case RimStyle::Classic:
            if (r > rimR - 0.05f) return shade(rim, light * 1.1f);
            // A domed centre: with light at 0.85 the factor falls from 1.21 in the middle to 0.7
            // at r 0.19.
            if (r < 0.19f) return shade(rim, 0.7f + 0.6f * (1.f - r / 0.19f) * light);
            if (r < 0.24f) return kDark;
            if (onSpoke(a, r, 2 * n, 0.014f)) return shade(rim, light);
            return kWell;
        case RimStyle::Dish:
            if (r > 0.44f) return shade(rim, 0.75f + 0.45f * (r - 0.44f) / (rimR - 0.44f) * light);
            if (r > 0.41f) return kWell;
            if (r < 0.11f) return shade(rim, light);
            for (int i = 0; i < n; ++i) {
                const float h = 2.f * kIconPi * i / n;
                const float dx = r * std::cos(a) - 0.22f * std::cos(h), dy = r * std::sin(a) - 0.22f * std::sin(h);
                if (dx * dx + dy * dy < 0.04f * 0.04f) return shade(rim, light);
            }
            return kDark;
        case RimStyle::Hubcap:
            if (r < 0.1f) return kDark;
            if (r > 0.41f && r < 0.45f) return kDark;
            if (r > 0.49f && r < 0.6f && onSpoke(a, r, n, 0.05f)) return kDark;
            return shade(rim, (r < 0.41f ? 1.05f - 0.3f * r : 0.95f) * light);
    }
    // Reached only by a rim value outside the cases above, as each of them returns.
    return rim;
}

}  // namespace

kb::SpritePtr tyreIcon(const TyreItem& tyre, int size) {
    // A size of 0 becomes 16 and 1000 becomes 512.
    size = std::clamp(size, 16, 512);
    auto tex = std::make_shared<kb::Texture>("Tyre icon " + tyre.name, size, size);
    tex->repeat = false;
    constexpr int kSamples = 3;  // per axis: smooth edges
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, alpha = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float u = ((x + (sx + 0.5f) / kSamples) / size) * 2.f - 1.f;
                    // Rows count downwards, so v is flipped to make up positive for atan2.
                    const float v = 1.f - ((y + (sy + 0.5f) / kSamples) / size) * 2.f;
                    // Dividing by 0.96 ends the tread just short of the border: a 100 pixel icon
                    // keeps a clear margin of 2 pixels.
                    const kb::Color c = colourAt(tyre, std::sqrt(u * u + v * v) / 0.96f, std::atan2(v, u));
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    alpha += c.a;
                }
            const float n = static_cast<float>(kSamples * kSamples);
            // Colour is averaged over the covered samples alone, so the edge does not darken
            // towards transparent black; 3 of 9 samples inside give the full tyre colour at alpha
            // 0.33.
            const kb::Color px = alpha > 0 ? kb::Color(r / alpha, g / alpha, b / alpha, alpha / n) : kb::Color(0, 0, 0, 0);
            tex->setPixel(x, y, px);
        }
    tex->version = 1;
    auto sprite = std::make_shared<kb::Sprite>();
    sprite->name = tex->name;
    sprite->texture = tex;
    return sprite;
}

}  // namespace content
