/*
 * Draws the menu icons from formulas instead of image files. Each icon function passes softShape a
 * coverage test over a square running from -1 to 1 both ways, with y pointing up, and gets back a
 * sprite whose texture is painted later. That sprite is kept in a static, so it is made on the
 * first call and shared by later ones.
 */
#include "content/hud/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace content::art {

namespace {
constexpr int kSize = 96;
}  // namespace

// The coverage function is copied into the painter because painting can happen after this call has
// returned.
kb::SpritePtr softShape(const std::string& name, const std::function<float(float, float)>& coverage) {
    // Painted on first use: a headless run never draws it.
    auto tex = std::make_shared<kb::Texture>(name, kSize, kSize, [coverage](kb::Texture& t) {
        for (int py = 0; py < kSize; ++py)
            for (int px = 0; px < kSize; ++px) {
                // Four samples per pixel smooth the edges.
                float a = 0;
                for (int s = 0; s < 4; ++s) {
                    // Samples sit at 0.25 and 0.75 of a pixel each way: s = 3 uses 0.75 for both.
                    // Row 0 maps to y near 1, the top.
                    const float x = ((px + 0.25f + 0.5f * (s % 2)) / kSize) * 2.f - 1.f;
                    const float y = 1.f - ((py + 0.25f + 0.5f * (s / 2)) / kSize) * 2.f;
                    a += std::clamp(coverage(x, y), 0.f, 1.f);
                }
                // Only alpha carries the shape: two of four samples inside give 0.5.
                t.setPixel(px, py, kb::Color(1, 1, 1, a / 4.f));
            }
    });
    tex->repeat = false;
    auto sprite = std::make_shared<kb::Sprite>();
    sprite->name = name;
    sprite->texture = tex;
    return sprite;
}

namespace {

bool inBox(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

// w is half the band's thickness: r = 0.38 with w = 0.09 fills distances 0.29 to 0.47.
bool ring(float x, float y, float cx, float cy, float r, float w) {
    const float d = std::hypot(x - cx, y - cy);
    return std::fabs(d - r) <= w;
}

bool speaker(float x, float y) {
    // A box and a flared cone.
    if (inBox(x, y, -0.75f, -0.25f, -0.4f, 0.25f)) return true;
    if (x >= -0.4f && x <= 0.05f) {
        // The half-height grows from 0.25 at x = -0.4, level with the box, to 0.65 at x = 0.05.
        const float half = 0.25f + (x + 0.4f) / 0.45f * 0.4f;
        return std::fabs(y) <= half;
    }
    return false;
}

bool padlockBody(float x, float y) { return inBox(x, y, -0.6f, -0.8f, 0.6f, 0.1f) && !(std::hypot(x, y + 0.35f) < 0.14f); }

}  // namespace

kb::SpritePtr speakerOn() {
    static const auto s = softShape("SpeakerOn", [](float x, float y) {
        if (speaker(x, y)) return 1.f;
        // Two sound waves to the right.
        for (float r : {0.35f, 0.62f})
            if (x > 0.1f && ring(x, y, -0.05f, 0, r, 0.06f) && std::fabs(y) < r * 0.8f) return 1.f;
        return 0.f;
    });
    return s;
}

kb::SpritePtr speakerOff() {
    static const auto s = softShape("SpeakerOff", [](float x, float y) {
        if (speaker(x, y)) return 1.f;
        // A cross where the waves would be.
        const float u = x - 0.5f, v = y;
        if (std::fabs(u) < 0.32f && std::fabs(v) < 0.32f && (std::fabs(u - v) < 0.08f || std::fabs(u + v) < 0.08f)) return 1.f;
        return 0.f;
    });
    return s;
}

kb::SpritePtr padlockShut() {
    static const auto s = softShape("PadlockShut", [](float x, float y) {
        if (padlockBody(x, y)) return 1.f;
        // The half ring is centred on the body's top edge, y = 0.1, so the two meet without a gap.
        return (y > 0.1f && ring(x, y, 0, 0.1f, 0.38f, 0.09f)) ? 1.f : 0.f;
    });
    return s;
}

kb::SpritePtr padlockOpen() {
    static const auto s = softShape("PadlockOpen", [](float x, float y) {
        if (padlockBody(x, y)) return 1.f;
        // The shackle swung up and to the right.
        return (y > 0.3f && ring(x, y, 0.38f, 0.3f, 0.38f, 0.09f)) || inBox(x, y, 0.67f, 0.1f, 0.85f, 0.3f) ? 1.f : 0.f;
    });
    return s;
}

kb::SpritePtr steeringWheel() {
    static const auto s = softShape("SteeringWheel", [](float x, float y) {
        const float d = std::hypot(x, y);
        // The rim starts at 0.69 and the spokes run to 0.8, so they overlap.
        if (std::fabs(d - 0.82f) <= 0.13f) return 1.f;  // rim
        if (d < 0.2f) return 1.f;                        // hub
        // Three spokes: left, right and down.
        if (d < 0.8f && (std::fabs(y) < 0.08f || (y < 0 && std::fabs(x) < 0.08f))) return 1.f;
        return 0.f;
    });
    return s;
}

}  // namespace content::art
