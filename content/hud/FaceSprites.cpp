#include "content/hud/FaceSprites.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace content {

namespace {

enum class Mood { Happy, Sad, Angry };

constexpr int kSize = 96;

/// Coverage of a soft-edged disc or ring at a pixel (anti-aliasing over one pixel).
float cover(float distanceOutside) { return std::clamp(0.5f - distanceOutside, 0.f, 1.f); }

/// Paints one face: a disc of its mood's colour with eyes, brows and mouth in ink.
void paintFace(kb::Texture& tex, Mood mood) {
    const kb::Color skin = mood == Mood::Happy ? kb::Color::rgb8(90, 200, 90)
                           : mood == Mood::Sad ? kb::Color::rgb8(240, 190, 50)
                                               : kb::Color::rgb8(225, 60, 50);
    const kb::Color ink = kb::Color::rgb8(35, 30, 30);
    const float c = kSize * 0.5f, r = kSize * 0.46f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float px = x + 0.5f - c, py = c - (y + 0.5f);  // y up
            const float d = std::sqrt(px * px + py * py);
            float face = cover(d - r);
            float line = cover(std::fabs(d - r) - 1.5f);  // outline
            // Eyes.
            for (int side = -1; side <= 1; side += 2) {
                const float ex = px - side * r * 0.36f, ey = py - r * 0.22f;
                line = std::max(line, cover(std::sqrt(ex * ex + ey * ey) - r * 0.1f));
                if (mood == Mood::Angry) {
                    // Brows slanting down towards the nose.
                    const float bx = px - side * r * 0.36f;
                    const float browY = r * 0.48f + side * bx * 0.5f;
                    if (std::fabs(bx) < r * 0.2f) line = std::max(line, cover(std::fabs(py - browY) - 2.5f));
                }
            }
            // Mouth: a smile, a flat line, or a frown (a parabola through the lower half).
            const float mx = px / (r * 0.5f);
            if (std::fabs(mx) <= 1.f) {
                const float curve = mood == Mood::Happy ? 0.22f : mood == Mood::Sad ? -0.1f : -0.24f;
                const float mouthY = -r * 0.42f + curve * r * (mx * mx);
                line = std::max(line, cover(std::fabs(py - mouthY) - 2.5f));
            }
            const float a = face;
            const kb::Color col{skin.r + (ink.r - skin.r) * line, skin.g + (ink.g - skin.g) * line,
                                skin.b + (ink.b - skin.b) * line, std::max(a, line * face)};
            tex.setPixel(x, y, col);
        }
    }
}

/// A face whose pixels are painted on first use: a run that draws nothing
/// (headless) never paints them (three faces were about a twentieth of
/// building the gameplay scene there).
kb::SpritePtr drawFace(Mood mood) {
    auto tex = std::make_shared<kb::Texture>("Face", kSize, kSize, [mood](kb::Texture& t) { paintFace(t, mood); });
    tex->repeat = false;
    auto sprite = std::make_shared<kb::Sprite>();
    sprite->name = mood == Mood::Happy ? "Happy" : mood == Mood::Sad ? "Sad" : "Angry";
    sprite->texture = tex;
    return sprite;
}

}  // namespace

const FaceSprites& faceSprites() {
    static const FaceSprites faces{drawFace(Mood::Happy), drawFace(Mood::Sad), drawFace(Mood::Angry)};
    return faces;
}

}  // namespace content
