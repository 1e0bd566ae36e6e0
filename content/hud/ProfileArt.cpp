/*
 * Draws the company logos and driver avatars from formulas instead of image files. Each picture is
 * a function from a point to a colour, which paint samples into a texture and wraps in a sprite;
 * emblem adds the ring and disc that the logos share. Each list is built once, on the first call,
 * and later calls return a copy of the vector that points to the same sprites.
 */
#include "content/hud/ProfileArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace content::art {

namespace {

constexpr int kProfileArtSize = 96;

/// A picture whose colour at (x, y) over -1..1 (y up) is given; four samples per pixel.
kb::SpritePtr paint(const std::string& name, const std::function<kb::Color(float, float)>& colour) {
    // Painted on first use: a headless run never draws it.
    auto tex = std::make_shared<kb::Texture>(name, kProfileArtSize, kProfileArtSize, [colour](kb::Texture& t) {
        // This runs after paint may have returned, so the callback holds its own copy of the
        // colour function. Whatever that function captures must live as long, which is why the
        // lambdas below capture by value.
        for (int py = 0; py < kProfileArtSize; ++py)
            for (int px = 0; px < kProfileArtSize; ++px) {
                kb::Color sum(0, 0, 0, 0);
                for (int s = 0; s < 4; ++s) {
                    // The four samples sit a quarter and three quarters of the way across the
                    // pixel in both directions. Pixel row 0 is the top, so y is flipped: its first
                    // sample has y of about 0.995.
                    const float x = ((px + 0.25f + 0.5f * (s % 2)) / kProfileArtSize) * 2.f - 1.f;
                    const float y = 1.f - ((py + 0.25f + 0.5f * (s / 2)) / kProfileArtSize) * 2.f;
                    const kb::Color c = colour(x, y);
                    // Colours are weighted by alpha, so clear samples don't darken an edge. With
                    // two opaque red samples and two clear ones, the pixel comes out pure red at
                    // alpha 0.5.
                    sum = kb::Color(sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a);
                }
                const float a = sum.a / 4.f;
                // A pixel with no coverage is written as clear, which also avoids dividing by a
                // zero alpha sum.
                t.setPixel(px, py, a > 0 ? kb::Color(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a) : kb::Color(0, 0, 0, 0));
            }
    });
    tex->repeat = false;
    auto sprite = std::make_shared<kb::Sprite>();
    sprite->name = name;
    sprite->texture = tex;
    return sprite;
}

const kb::Color kClear(0, 0, 0, 0);

/// A round emblem: a ring of one colour around a disc of another, with a mark.
kb::SpritePtr emblem(const std::string& name, kb::Color ring, kb::Color disc, kb::Color markColour,
                     std::function<bool(float, float)> mark) {
    // The mark is asked only within radius 0.8, so a shape that reaches further is cut off by the
    // ring.
    return paint(name, [=](float x, float y) {
        const float r = std::hypot(x, y);
        if (r > 0.95f) return kClear;
        if (r > 0.8f) return ring;
        return mark(x, y) ? markColour : disc;
    });
}

}  // namespace

std::vector<kb::SpritePtr> companyLogos() {
    static const std::vector<kb::SpritePtr> logos = [] {
        const kb::Color gold = kb::Color::rgb8(240, 180, 40), white = kb::Color::white();
        std::vector<kb::SpritePtr> v;
        v.push_back(emblem("LogoBus", gold, kb::Color::rgb8(30, 90, 160), white, [](float x, float y) {
            // A bus from the side: body and two wheels.
            const bool body = x > -0.55f && x < 0.55f && y > -0.2f && y < 0.3f;
            // The window is left out of the body, so the disc's colour shows through it.
            const bool window = x > -0.45f && x < 0.45f && y > 0.05f && y < 0.22f;
            const bool wheel = std::hypot(x + 0.3f, y + 0.25f) < 0.12f || std::hypot(x - 0.3f, y + 0.25f) < 0.12f;
            return (body && !window) || wheel;
        }));
        v.push_back(emblem("LogoArrow", white, kb::Color::rgb8(46, 160, 67), white, [](float x, float y) {
            // The shaft runs to x 0.2. From there the head starts at a half height of 0.4 and
            // narrows to a point at x 0.6.
            return (y > -0.12f && y < 0.12f && x > -0.55f && x < 0.2f) || (x >= 0.2f && x < 0.6f && std::fabs(y) < 0.6f - x);
        }));
        v.push_back(emblem("LogoStar", kb::Color::rgb8(150, 48, 48), kb::Color::rgb8(30, 30, 40), gold, [](float x, float y) {
            // With x passed first, the angle is measured from straight up, so one tip of the star
            // points upwards.
            const float a = std::atan2(x, y), sector = 6.2831853f / 5;
            // Here t is 0 at a tip and 1 midway between two tips. The added full turn keeps the
            // fmod argument positive for negative angles.
            const float t = std::fabs(std::fmod(a + 6.2831853f + sector / 2, sector) - sector / 2) / (sector / 2);
            // The edge lies at radius 0.6 on a tip and at 0.15 in a notch; halfway, at t 0.5, it
            // is 0.24.
            return std::hypot(x, y) < 0.6f * 0.25f / (0.25f + 0.75f * t);
        }));
        v.push_back(emblem("LogoWave", kb::Color::rgb8(40, 120, 200), white, kb::Color::rgb8(40, 120, 200), [](float x, float y) {
            // Two bands follow the same sine, the second 0.3 lower and slightly thinner.
            return std::fabs(y - 0.18f * std::sin(x * 5.f)) < 0.1f || std::fabs(y + 0.3f - 0.18f * std::sin(x * 5.f)) < 0.08f;
        }));
        return v;
    }();
    return logos;
}

std::vector<kb::SpritePtr> driverAvatars() {
    static const std::vector<kb::SpritePtr> avatars = [] {
        // The colours of one avatar. The shirt colour also paints the cap, and hair shows only on
        // those without a cap.
        struct Look {
            const char* name;
            kb::Color skin, hair, shirt, back;
            bool cap;
        };
        const Look looks[] = {
            {"AvatarCap", kb::Color::rgb8(240, 200, 160), kb::Color::rgb8(60, 40, 30), kb::Color::rgb8(40, 120, 200), kb::Color::rgb8(200, 225, 240), true},
            {"AvatarCurls", kb::Color::rgb8(150, 100, 70), kb::Color::rgb8(30, 25, 25), kb::Color::rgb8(200, 70, 60), kb::Color::rgb8(250, 220, 160), false},
            {"AvatarGrey", kb::Color::rgb8(230, 185, 150), kb::Color::rgb8(190, 190, 195), kb::Color::rgb8(46, 140, 67), kb::Color::rgb8(210, 235, 210), false},
            {"AvatarRed", kb::Color::rgb8(250, 215, 185), kb::Color::rgb8(190, 80, 30), kb::Color::rgb8(90, 60, 150), kb::Color::rgb8(235, 215, 245), true},
        };
        std::vector<kb::SpritePtr> v;
        // Each painter copies its Look, because the looks array is gone by the time the picture
        // may be drawn.
        for (const Look& l : looks)
            v.push_back(paint(l.name, [l](float x, float y) {
                // The first test that matches wins, so the order below is also the order of
                // layers, from front to back.
                if (std::hypot(x, y) > 0.95f) return kClear;
                // A scaled distance that makes the head an upright oval: the face ends at 0.42,
                // about 0.34 to each side and 0.4 up and down. The band from there to 0.5 holds
                // the hair or the cap.
                const float head = std::hypot(x / 0.8f, (y - 0.2f) / 0.95f);
                if (y < -0.45f && std::hypot(x, y + 1.1f) < 0.8f) return l.shirt;
                if (head < 0.42f) {
                    // Taking x without its sign draws both eyes with one test.
                    const bool eye = std::hypot(std::fabs(x) - 0.13f, y - 0.26f) < 0.045f;
                    const bool mouth = std::fabs(x) < 0.12f && std::fabs(y - 0.05f) < 0.025f;
                    return (eye || mouth) ? kb::Color::rgb8(40, 30, 30) : l.skin;
                }
                if (l.cap && y > 0.38f && head < 0.5f) return l.shirt;
                if (!l.cap && head < 0.5f && y > 0.1f) return l.hair;
                return l.back;
            }));
        return v;
    }();
    return avatars;
}

}  // namespace content::art
