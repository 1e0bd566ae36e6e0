/*
 * Describes five icons as inside-or-outside tests on a point, with y pointing up, and passes each
 * test to softShape. Every picture sits in a function-local static, so it is made on the first
 * call and later calls return the same shared pointer. The star and the badge share one star test.
 */
#include "content/hud/ShopArt.h"

#include "content/hud/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace content::art {

namespace {

/// Inside a regular star of five points.
bool inStar(float x, float y, float outer, float inner) {
    const float r = std::hypot(x, y);
    if (r > outer) return false;
    const float pi = 3.14159265f;
    float a = std::atan2(x, y);  // 0 at the top
    const float sector = 2 * pi / 5;
    // Folds the angle onto the nearest point of the star, within half a sector either side. Adding
    // a full turn first keeps fmod's input positive: 80 degrees becomes 8, just past the point at
    // 72.
    a = std::fmod(a + 2 * pi + sector / 2, sector) - sector / 2;
    // The edge between a point (angle 0, radius outer) and a notch (sector/2, inner).
    const float t = std::fabs(a) / (sector / 2);
    // Gives outer at t = 0 and inner at t = 1, with a straight edge's rise in between only
    // approximated.
    const float edge = outer * inner / (inner + (outer - inner) * t);
    return r <= edge * 1.02f;
}

}  // namespace

kb::SpritePtr coin() {
    static const auto s = softShape("Coin", [](float x, float y) {
        const float r = std::hypot(x, y);
        return r <= 0.9f && !(r > 0.62f && r < 0.72f);
    });
    return s;
}

kb::SpritePtr diamond() {
    static const auto s = softShape("Diamond", [](float x, float y) {
        if (y >= 0.3f) return y <= 0.6f && std::fabs(x) <= 0.85f - (y - 0.3f);
        return y >= -0.85f && std::fabs(x) <= 0.85f * (y + 0.85f) / 1.15f;
    });
    return s;
}

kb::SpritePtr star() {
    static const auto s = softShape("Star", [](float x, float y) { return inStar(x, y + 0.05f, 0.95f, 0.4f); });
    return s;
}

kb::SpritePtr badge() {
    static const auto s = softShape("Badge", [](float x, float y) {
        const bool ribbon = y < -0.2f && y > -0.95f && std::fabs(x) > 0.12f && std::fabs(x) < 0.45f;
        const float r = std::hypot(x, y - 0.2f);
        return ribbon || (r <= 0.7f && !inStar(x, y - 0.2f, 0.5f, 0.22f)) || inStar(x, y - 0.2f, 0.4f, 0.17f);
    });
    return s;
}

kb::SpritePtr tick() {
    static const auto s = softShape("Tick", [](float x, float y) {
        // Two strokes: down-right from the left, then up-right.
        auto nearSegment = [&](float x0, float y0, float x1, float y1) {
            const float dx = x1 - x0, dy = y1 - y0;
            // Clamping to the segment rounds the stroke's ends, so the two strokes join smoothly
            // at their shared corner.
            const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
            return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= 0.14f;
        };
        return nearSegment(-0.7f, 0.0f, -0.2f, -0.55f) || nearSegment(-0.2f, -0.55f, 0.75f, 0.6f);
    });
    return s;
}

}  // namespace content::art
