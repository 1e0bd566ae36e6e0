#include "content/buses/CockpitDialFace.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace content {

namespace {

constexpr float kDialPi = 3.14159265f;
constexpr float kZeroAngle = 120.f, kFullAngle = -120.f;

struct Segment {
    float x0, y0, x1, y1;
};

/// Distance from p to the segment a-b.
float distanceTo(float px, float py, const Segment& s) {
    const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const float len2 = dx * dx + dy * dy;
    const float t = len2 > 0 ? std::clamp(((px - s.x0) * dx + (py - s.y0) * dy) / len2, 0.f, 1.f) : 0.f;
    return std::hypot(px - (s.x0 + t * dx), py - (s.y0 + t * dy));
}

/// The lit segments of a digit in a unit cell, x rightward and y downward as
/// the texture's rows run: a top, b upper right, c lower right, d bottom,
/// e lower left, f upper left, g middle.
std::vector<Segment> digitSegments(char digit) {
    static const char* const kLit[] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
    const Segment all[] = {{0, 0, 1, 0}, {1, 0, 1, 0.5f}, {1, 0.5f, 1, 1}, {0, 1, 1, 1}, {0, 0.5f, 0, 1}, {0, 0, 0, 0.5f}, {0, 0.5f, 1, 0.5f}};
    std::vector<Segment> out;
    if (digit == '.') {
        out.push_back({0.5f, 1, 0.5f, 1});
        return out;
    }
    if (digit < '0' || digit > '9') return out;
    for (const char* c = kLit[digit - '0']; *c; ++c) out.push_back(all[*c - 'a']);
    return out;
}

std::string dialFigure(float value) {
    const float rounded = std::round(value);
    if (std::fabs(value - rounded) < 1e-3f) return std::to_string(static_cast<int>(rounded));
    std::string s = std::to_string(std::round(value * 10.f) / 10.f);
    return s.substr(0, s.find('.') + 2);
}

void paintDialFace(kb::Texture& texture, const CockpitDialScale& scale, int size) {
    const float half = size * 0.5f;
    const kb::Color face = kb::Color::rgb8(236, 236, 228), ink = kb::Color::rgb8(26, 28, 32);

    // Each stroke inks only pixels within its half width plus half a pixel, so
    // it is measured over its own box (one pixel wider for rounding) instead of
    // the whole face: the most ink a pixel takes is the same, about 15 times sooner.
    std::vector<float> cover(static_cast<size_t>(size) * size, 0.f);
    for (const CockpitDialStroke& s : cockpitDialStrokes(scale, size)) {
        const float reach = s.halfWidth + 1.5f;
        const int left = std::max(0, static_cast<int>(std::floor(std::min(s.x0, s.x1) - reach)));
        const int right = std::min(size - 1, static_cast<int>(std::ceil(std::max(s.x0, s.x1) + reach)));
        const int top = std::max(0, static_cast<int>(std::floor(std::min(s.y0, s.y1) - reach)));
        const int bottom = std::min(size - 1, static_cast<int>(std::ceil(std::max(s.y0, s.y1) + reach)));
        for (int py = top; py <= bottom; ++py)
            for (int px = left; px <= right; ++px) {
                float& c = cover[static_cast<size_t>(py) * size + px];
                c = std::max(c, cockpitDialInk(s, px + 0.5f, py + 0.5f));
            }
    }

    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const float x = px + 0.5f, y = py + 0.5f;
            const float r = std::hypot(x - half, y - half);
            // The dark ring at the edge; outside the disc the binnacle's own grey.
            kb::Color c = r > half ? kb::Color::rgb8(48, 50, 56) : r > half * 0.94f ? ink : face;
            const float k = cover[static_cast<size_t>(py) * size + px];
            if (k > 0) c = kb::Color(c.r + (ink.r - c.r) * k, c.g + (ink.g - c.g) * k, c.b + (ink.b - c.b) * k, 1.f);
            texture.setPixel(px, py, c);
        }
}

}  // namespace

std::vector<CockpitDialStroke> cockpitDialStrokes(const CockpitDialScale& scale, int size) {
    const float half = size * 0.5f;
    std::vector<CockpitDialStroke> strokes;
    if (size <= 0 || !(scale.maxValue > 0)) return strokes;
    const float outer = half * 0.86f;
    const int ticks = scale.tickStep > 0 ? static_cast<int>(std::floor(scale.maxValue / scale.tickStep + 1e-3f)) : 0;
    for (int i = 0; i <= ticks; ++i) {
        const float value = i * scale.tickStep;
        const float deg = kZeroAngle + (kFullAngle - kZeroAngle) * value / scale.maxValue;
        const float a = deg * kDialPi / 180.f;
        // Counter-clockwise from up on the face; rows grow downward.
        const float dx = -std::sin(a), dy = -std::cos(a);
        const bool major = scale.figureStep > 0 && std::fabs(std::remainder(value, scale.figureStep)) < 1e-3f;
        const float inner = outer - (major ? half * 0.16f : half * 0.08f);
        strokes.push_back({half + dx * inner, half + dy * inner, half + dx * outer, half + dy * outer, major ? size * 0.012f : size * 0.007f});
        if (!major) continue;
        const std::string text = dialFigure(value / scale.figureDivisor);
        const float digitW = size * 0.055f, digitH = size * 0.09f, gap = size * 0.025f;
        const float textW = text.size() * digitW + (text.size() - 1) * gap;
        const float cx = half + dx * (outer - half * 0.32f), cy = half + dy * (outer - half * 0.32f);
        float x = cx - textW * 0.5f;
        for (char ch : text) {
            const float w = ch == '.' ? 0.f : digitW;
            for (const Segment& seg : digitSegments(ch))
                strokes.push_back({x + seg.x0 * digitW, cy - digitH * 0.5f + seg.y0 * digitH, x + seg.x1 * digitW,
                                   cy - digitH * 0.5f + seg.y1 * digitH, size * 0.009f});
            x += w + gap;
        }
    }
    return strokes;
}

float cockpitDialInk(const CockpitDialStroke& stroke, float x, float y) {
    return std::clamp(stroke.halfWidth + 0.5f - distanceTo(x, y, {stroke.x0, stroke.y0, stroke.x1, stroke.y1}), 0.f, 1.f);
}

kb::TexturePtr cockpitDialFace(const CockpitDialScale& scale, int size) {
    // Painted on first use: a headless run never draws the cockpit's dials.
    auto tex = std::make_shared<kb::Texture>("CockpitDialFace", size, size,
                                             [scale, size](kb::Texture& t) { paintDialFace(t, scale, size); });
    tex->repeat = false;
    return tex;
}

}  // namespace content
