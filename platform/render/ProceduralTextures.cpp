#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace kb::textures {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMaxSize = 4096;

int clampSize(int size) { return std::clamp(size, 1, kMaxSize); }

float fract(float x) { return x - std::floor(x); }

Color mix(const Color& a, const Color& b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

/// Integer hash (a fixed mix of multiplies and shifts): the same on every machine.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

/// 0..1 from the hash of a lattice point.
float hash01(int x, int y, uint32_t seed) {
    return static_cast<float>(hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) >> 8) / 16777216.f;
}

/// A lattice cell wrapped into 0..period-1. Texture coordinates of 0..1 land
/// in range already, so the division is left for the cells outside it.
int wrapCell(int cell, int period) { return cell >= 0 && cell < period ? cell : ((cell % period) + period) % period; }

/// Smooth value noise in 0..1 that tiles every period lattice cells.
float valueNoise(float u, float v, int period, uint32_t seed) {
    float x = u * period, y = v * period;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // The lattice wraps every period cells; the next cell wraps without another division.
    const int i0 = wrapCell(x0, period), j0 = wrapCell(y0, period);
    const int i1 = i0 + 1 == period ? 0 : i0 + 1, j1 = j0 + 1 == period ? 0 : j0 + 1;
    const float h00 = hash01(i0, j0, seed), h10 = hash01(i1, j0, seed);
    const float h01 = hash01(i0, j1, seed), h11 = hash01(i1, j1, seed);
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = h00 + (h10 - h00) * sx;
    float b = h01 + (h11 - h01) * sx;
    return a + (b - a) * sy;
}

/// Two octaves of noise plus per-pixel grain, around 0 (about -0.5..0.5).
float grain(int px, int py, float u, float v, uint32_t seed) {
    float n = 0.5f * valueNoise(u, v, 8, seed) + 0.3f * valueNoise(u, v, 32, seed + 1) +
              0.2f * hash01(px, py, seed + 2);
    return n - 0.5f;
}

/// A texture painted on first use (see Texture): the painter must own what it
/// reads, so generators capture their arguments by value.
TexturePtr lazy(const std::string& name, int w, int h, Texture::Painter painter) {
    return std::make_shared<Texture>(name, w, h, std::move(painter));
}

/// The arguments of a generator as exact bits (no float comparisons, NaN included).
template <size_t N>
using ArgBits = std::array<uint32_t, N>;
uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }
uint32_t bits(int i) { return static_cast<uint32_t>(i); }
uint32_t bits(uint32_t u) { return u; }

/// The road surfaces are painted by the city, by every level's weather and
/// by every bay with the same arguments: each one is painted once a run and
/// then shared (nothing edits these textures after they are made).
template <size_t N, class Paint>
TexturePtr kept(std::map<ArgBits<N>, TexturePtr>& made, const ArgBits<N>& args, Paint paint) {
    auto it = made.find(args);
    if (it == made.end()) it = made.emplace(args, paint()).first;
    return it->second;
}

/// A colour channel as a byte, exactly as Texture::setPixel stores it.
uint8_t to8(float f) { return static_cast<uint8_t>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); }

/// Fills every pixel from a function of its centre (u right, v up, both 0..1).
/// A template, so each generator's colour function is inlined into the loop.
template <class ColourAt>
void paint(Texture& t, const ColourAt& fn) {
    uint8_t* p = t.editPixels().data();  // sized before the painter runs: width * height * 4
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x, p += 4) {
            float u = (x + 0.5f) / t.width;
            float v = 1.f - (y + 0.5f) / t.height;
            const Color c = fn(u, v, x, y);
            p[0] = to8(c.r);
            p[1] = to8(c.g);
            p[2] = to8(c.b);
            p[3] = to8(c.a);
        }
    t.version = 1;
}

/// Fills with colour at the share of 4 x 4 sub-samples inside the shape,
/// given as a shape of sample rows: `rows(v)` returns the test of u along the
/// sample row at v, so a shape can do its per-row work (a polygon's edge
/// crossings) once per row instead of once per sample. The samples and their
/// order of testing within a pixel do not matter to the share, only which are inside.
template <class Rows>
void paintCoverageRows(Texture& t, const Color& color, const Rows& rows) {
    constexpr int kSub = 4;
    // The 17 possible pixels, each exactly as setPixel would store it.
    std::array<std::array<uint8_t, 4>, kSub * kSub + 1> shades;
    for (int hits = 0; hits <= kSub * kSub; ++hits) {
        Color c = color;
        c.a *= static_cast<float>(hits) / (kSub * kSub);
        shades[static_cast<size_t>(hits)] = {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
    }
    uint8_t* p = t.editPixels().data();  // sized before the painter runs: width * height * 4
    // Every row samples at the same u: worked out once.
    std::vector<float> us(static_cast<size_t>(t.width) * kSub);
    for (int x = 0; x < t.width; ++x)
        for (int sx = 0; sx < kSub; ++sx) us[static_cast<size_t>(x * kSub + sx)] = (x + (sx + 0.5f) / kSub) / t.width;
    std::vector<int> hits(static_cast<size_t>(t.width));
    for (int y = 0; y < t.height; ++y) {
        std::fill(hits.begin(), hits.end(), 0);
        for (int sy = 0; sy < kSub; ++sy) {
            const float v = 1.f - (y + (sy + 0.5f) / kSub) / t.height;
            const auto inside = rows(v);
            for (size_t s = 0; s < us.size(); ++s)
                if (inside(us[s])) ++hits[s / kSub];
        }
        for (int x = 0; x < t.width; ++x, p += 4) std::copy_n(shades[static_cast<size_t>(hits[static_cast<size_t>(x)])].data(), 4, p);
    }
    t.version = 1;
}

/// The same for a shape tested point by point.
template <class Inside>
void paintCoverage(Texture& t, const Color& color, const Inside& inside) {
    paintCoverageRows(t, color, [&inside](float v) { return [&inside, v](float u) { return inside(u, v); }; });
}

bool inRect(float u, float v, float u0, float v0, float u1, float v1) { return u >= u0 && u <= u1 && v >= v0 && v <= v1; }
bool inCircle(float u, float v, float cu, float cv, float r) { return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r; }
bool inEllipse(float u, float v, float cu, float cv, float ru, float rv) {
    float a = (u - cu) / ru, b = (v - cv) / rv;
    return a * a + b * b <= 1.f;
}

/// Where the edges of a polygon cross one row (v) of samples: a point of the
/// row lies inside (even-odd) when an odd number of crossings lie right of it.
/// Each crossing is computed by the same expression as a point-by-point
/// even-odd test's, so both give the same answer for every point.
class PolygonRow {
public:
    PolygonRow(const std::vector<Vec2>& poly, float v) {
        for (size_t i = 0, j = poly.size() - 1; i < poly.size() && count_ < crossings_.size(); j = i++) {
            const Vec2& a = poly[i];
            const Vec2& b = poly[j];
            if ((a.y > v) != (b.y > v)) crossings_[count_++] = (b.x - a.x) * (v - a.y) / (b.y - a.y) + a.x;
        }
    }
    bool operator()(float u) const {
        bool in = false;
        for (size_t i = 0; i < count_; ++i)
            if (u < crossings_[i]) in = !in;
        return in;
    }

private:
    std::array<float, 16> crossings_{};  // the icons' polygons have 10 corners
    size_t count_ = 0;
};

}  // namespace

TexturePtr solid(const Color& color, int size) {
    size = clampSize(size);
    return lazy("Solid", size, size, [color](Texture& t) { paint(t, [&](float, float, int, int) { return color; }); });
}

TexturePtr stripes(const Color& a, const Color& b, int count, bool vertical, int size) {
    size = clampSize(size);
    count = std::clamp(count, 1, size);
    return lazy("Stripes", size, size, [a, b, count, vertical](Texture& t) {
        paint(t, [&](float u, float v, int, int) {
            float s = vertical ? u : v;
            return static_cast<int>(s * count * 2) % 2 == 0 ? a : b;
        });
    });
}

TexturePtr checks(const Color& a, const Color& b, int cells, int size) {
    size = clampSize(size);
    cells = std::clamp(cells, 1, size);
    auto t = lazy("Checks", size, size, [a, b, cells](Texture& t) {
        paint(t, [&](float u, float v, int, int) {
            int cu = static_cast<int>(u * cells), cv = static_cast<int>(v * cells);
            return (cu + cv) % 2 == 0 ? a : b;
        });
    });
    t->smooth = false;
    return t;
}

TexturePtr pavingSlabs(const Color& slab, const Color& joint, int rows, uint32_t seed, int size) {
    size = clampSize(size);
    rows = std::clamp(rows, 1, std::max(1, size / 4));
    if (rows % 2 == 1) ++rows;
    const float jointWidth = 0.035f;  // of one slab
    auto t = lazy("PavingSlabs", size, size, [=](Texture& tex) {
        paint(tex, [&](float u, float v, int px, int py) {
            const float fv = v * rows;
            const int row = static_cast<int>(fv);
            const float fu = u * rows + (row % 2 ? 0.5f : 0.f);
            const int col = static_cast<int>(std::floor(fu));
            const float iu = fu - col, iv = fv - row;
            const int wrappedCol = ((col % rows) + rows) % rows;
            const float edge = std::min(std::min(iu, 1.f - iu), std::min(iv, 1.f - iv));
            if (edge < jointWidth) return scaled(joint, 0.95f + 0.1f * hash01(px, py, seed + 9));
            // Each slab its own tone; a faint bevel darkens its rim; grain on top.
            const float tone = 0.93f + 0.12f * hash01(wrappedCol, row, seed);
            const float bevel = edge < jointWidth * 2.5f ? 0.94f : 1.f;
            return scaled(slab, tone * bevel * (1.f + 0.12f * grain(px, py, u, v, seed + 3)));
        });
    });
    return t;
}

TexturePtr livery(LiveryPattern pattern, const Color& base, const Color& accent, int size) {
    size = clampSize(size);
    auto t = lazy("Livery", size, size, [=](Texture& tex) {
        paint(tex, [&](float u, float v, int, int) {
            bool on = false;
            switch (pattern) {
                case LiveryPattern::Plain: break;
                case LiveryPattern::Band: on = v >= 0.34f && v <= 0.56f; break;
                case LiveryPattern::TwinStripes: on = (v >= 0.30f && v <= 0.36f) || (v >= 0.44f && v <= 0.50f); break;
                case LiveryPattern::Wave: on = std::fabs(v - (0.42f + 0.12f * std::sin(2 * kPi * 2 * u))) < 0.07f; break;
                case LiveryPattern::Chevrons: on = fract(u * 4 + std::fabs(v - 0.5f) * 2) < 0.3f && v > 0.15f && v < 0.85f; break;
                case LiveryPattern::Dots: {
                    float cu = fract(u * 8) - 0.5f, cv = fract(v * 8) - 0.5f;
                    on = cu * cu + cv * cv < 0.09f;
                    break;
                }
                case LiveryPattern::Diagonal: on = fract((u + v) * 4) < 0.5f; break;
                case LiveryPattern::Checker:
                    on = v >= 0.2f && v < 0.4f && (static_cast<int>(u * 16) + static_cast<int>((v - 0.2f) * 20)) % 2 == 0;
                    break;
            }
            return on ? accent : base;
        });
    });
    t->name = "Livery";
    return t;
}

TexturePtr seatFabric(SeatFabric fabric, const Color& base, const Color& accent, int size, uint32_t seed) {
    size = clampSize(size);
    auto t = lazy("SeatFabric", size, size, [=](Texture& tex) {
        paint(tex, [&](float u, float v, int x, int y) {
            float g = grain(x, y, u, v, seed);
            Color c = base;
            switch (fabric) {
                case SeatFabric::Plain: break;
                case SeatFabric::Tweed: c = mix(base, accent, 0.5f * hash01(x, y, seed + 9)); break;
                case SeatFabric::Check: {
                    float a = (fract(u * 6) < 0.18f ? 0.5f : 0.f) + (fract(v * 6) < 0.18f ? 0.5f : 0.f);
                    c = mix(base, accent, a);
                    break;
                }
                case SeatFabric::Diamond:
                    if (std::fabs(fract(u * 4) - 0.5f) + std::fabs(fract(v * 4) - 0.5f) < 0.25f) c = accent;
                    break;
                case SeatFabric::Stripe:
                    if (fract(u * 8) < 0.3f) c = accent;
                    break;
            }
            return scaled(c, 1.f + 0.12f * g);
        });
    });
    return t;
}

TexturePtr noise(int cells, uint32_t seed, int size) {
    size = clampSize(size);
    cells = std::clamp(cells, 1, size);
    auto t = lazy("Noise", size, size, [=](Texture& tex) {
        paint(tex, [&](float u, float v, int, int) {
            float n = 0.65f * valueNoise(u, v, cells, seed) + 0.35f * valueNoise(u, v, cells * 2, seed + 1);
            return Color(n, n, n, 1.f);
        });
    });
    return t;
}

TexturePtr asphalt(const Color& base, float variation, uint32_t seed, int size) {
    size = clampSize(size);
    static std::map<ArgBits<7>, TexturePtr> made;
    return kept(made, {bits(base.r), bits(base.g), bits(base.b), bits(base.a), bits(variation), bits(seed), bits(size)}, [&] {
        return lazy("Asphalt", size, size, [base, variation, seed](Texture& t) {
            paint(t, [&](float u, float v, int x, int y) { return scaled(base, 1.f + 2.f * variation * grain(x, y, u, v, seed)); });
        });
    });
}

TexturePtr road(const RoadMarkings& m, int width, int height) {
    width = clampSize(width);
    height = clampSize(height);
    float lw = std::max(m.lineWidth, 1.5f / width);  // never thinner than a pixel and a half
    float df = clamp01(m.dashFraction);
    return lazy("Road", width, height, [m, width, height, lw, df](Texture& t) {
        paint(t, [&](float u, float v, int x, int y) {
            Color ground = scaled(m.asphalt, 1.f + 0.16f * grain(x, y, u, v * width / height, m.seed));
            bool edge = m.edgeLines && ((u >= m.edgeInset && u <= m.edgeInset + lw) ||
                                        (u >= 1.f - m.edgeInset - lw && u <= 1.f - m.edgeInset));
            if (edge) return m.edgePaint;
            bool centre = m.centreLine && std::fabs(u - 0.5f) <= lw * 0.5f;
            if (centre && m.dashed) centre = std::fabs(v - 0.5f) <= df * 0.5f;
            return centre ? m.paint : ground;
        });
    });
}

TexturePtr bayLines(const Color& ground, const Color& paint_, int size) {
    size = clampSize(size);
    static std::map<ArgBits<9>, TexturePtr> made;
    const ArgBits<9> args{bits(ground.r), bits(ground.g), bits(ground.b), bits(ground.a), bits(paint_.r),
                          bits(paint_.g), bits(paint_.b), bits(paint_.a), bits(size)};
    return kept(made, args, [&] {
        return lazy("BayLines", size, size, [ground, paint_](Texture& t) {
            paint(t, [&](float u, float v, int x, int y) {
                bool sides = (inRect(u, v, 0.04f, 0.f, 0.09f, 0.96f) || inRect(u, v, 0.91f, 0.f, 0.96f, 0.96f));
                bool top = inRect(u, v, 0.04f, 0.91f, 0.96f, 0.96f);
                bool stopBar = inRect(u, v, 0.09f, 0.72f, 0.91f, 0.77f);
                bool hatch = inRect(u, v, 0.09f, 0.77f, 0.91f, 0.91f) && fract((u + v) * 10) < 0.3f;
                if (sides || top || stopBar || hatch) return paint_;
                return scaled(ground, 1.f + 0.12f * grain(x, y, u, v, 11));
            });
        });
    });
}

TexturePtr brickFacade(const Color& brick, const Color& mortar, const Color& window, int floors, int windowsPerFloor,
                       int size, uint32_t seed) {
    size = clampSize(size);
    floors = std::clamp(floors, 1, 64);
    windowsPerFloor = std::clamp(windowsPerFloor, 1, 64);
    const int rowsPerFloor = 10;
    auto t = lazy("BrickFacade", size, size, [=](Texture& tex) {
        paint(tex, [&](float u, float v, int, int) {
            float fv = v * floors;
            int floor = static_cast<int>(fv);
            float inFloor = fv - floor;
            float cu = u * windowsPerFloor;
            int column = static_cast<int>(cu);
            float inCell = cu - column;
            // A window: a dark frame around the pane; some panes lit at random.
            if (inCell > 0.22f && inCell < 0.78f && inFloor > 0.28f && inFloor < 0.86f) {
                bool frame = inCell < 0.27f || inCell > 0.73f || inFloor < 0.33f || inFloor > 0.81f ||
                             std::fabs(inCell - 0.5f) < 0.02f;
                if (frame) return Color(0.2f, 0.19f, 0.18f);
                float lit = hash01(floor, column, seed);
                Color pane = lit > 0.75f ? mix(window, Color(1.f, 0.9f, 0.6f), 0.6f) : window;
                return scaled(pane, 0.8f + 0.4f * inFloor);
            }
            float rv = v * floors * rowsPerFloor;
            int row = static_cast<int>(rv);
            float inRow = rv - row;
            float bricksAcross = windowsPerFloor * 6.f;
            float bu = u * bricksAcross + (row % 2 ? 0.5f : 0.f);
            int brickIndex = static_cast<int>(std::floor(bu));
            float inBrick = bu - brickIndex;
            if (inRow < 0.14f || inBrick < 0.06f) return mortar;
            float shade = 0.88f + 0.24f * hash01(brickIndex, row, seed + 1);
            return scaled(brick, shade);
        });
    });
    return t;
}

TexturePtr windowFacade(const Color& frame, const Color& glass, int floors, int columns, int size, uint32_t seed) {
    size = clampSize(size);
    floors = std::clamp(floors, 1, 64);
    columns = std::clamp(columns, 1, 64);
    auto t = lazy("WindowFacade", size, size, [=](Texture& tex) {
        paint(tex, [&](float u, float v, int, int) {
            float fu = u * columns, fv = v * floors;
            int cu = static_cast<int>(fu), cv = static_cast<int>(fv);
            float iu = fu - cu, iv = fv - cv;
            if (iu < 0.08f || iu > 0.92f || iv < 0.14f || iv > 0.94f) return frame;
            float lit = hash01(cu, cv, seed);
            Color pane = lit > 0.8f ? mix(glass, Color(1.f, 0.92f, 0.7f), 0.5f) : glass;
            // A diagonal sheen so panes do not read as flat colour.
            float sheen = fract(iu * 0.8f + iv * 0.6f) < 0.25f ? 1.15f : 1.f;
            return scaled(pane, (0.75f + 0.35f * iv) * sheen);
        });
    });
    return t;
}

namespace {

void paintIcon(Texture& t, Icon which, const Color& color) {
    const auto draw = [&](const auto& inside) { paintCoverage(t, color, inside); };
    switch (which) {
        case Icon::Arrow:
            draw([](float u, float v) {
                if (inRect(u, v, 0.38f, 0.08f, 0.62f, 0.56f)) return true;
                return v >= 0.5f && v <= 0.94f && std::fabs(u - 0.5f) <= (0.94f - v) / 0.44f * 0.38f;
            });
            break;
        case Icon::Hand:
            draw([](float u, float v) {
                bool palm = inRect(u, v, 0.30f, 0.10f, 0.76f, 0.46f) || inCircle(u, v, 0.53f, 0.14f, 0.2f);
                bool finger = inRect(u, v, 0.40f, 0.40f, 0.54f, 0.86f) || inCircle(u, v, 0.47f, 0.86f, 0.07f);
                bool knuckles = inCircle(u, v, 0.61f, 0.47f, 0.07f) || inCircle(u, v, 0.71f, 0.44f, 0.06f);
                bool thumb = inEllipse(u, v, 0.27f, 0.36f, 0.08f, 0.14f);
                return palm || finger || knuckles || thumb;
            });
            break;
        case Icon::Circle: draw([](float u, float v) { return inCircle(u, v, 0.5f, 0.5f, 0.46f); }); break;
        case Icon::Ring:
            draw([](float u, float v) { return inCircle(u, v, 0.5f, 0.5f, 0.46f) && !inCircle(u, v, 0.5f, 0.5f, 0.33f); });
            break;
        case Icon::Star: {
            std::vector<Vec2> poly;
            for (int i = 0; i < 10; ++i) {
                float a = kPi * 0.5f + i * kPi / 5.f;
                float r = i % 2 == 0 ? 0.47f : 0.19f;
                poly.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
            }
            paintCoverageRows(t, color, [&poly](float v) { return PolygonRow(poly, v); });
            break;
        }
        case Icon::Cross:
            draw([](float u, float v) {
                float a = (u - 0.5f) + (v - 0.5f), b = (u - 0.5f) - (v - 0.5f);
                bool inBox = std::fabs(u - 0.5f) < 0.42f && std::fabs(v - 0.5f) < 0.42f;
                return inBox && (std::fabs(a) < 0.1f || std::fabs(b) < 0.1f);
            });
            break;
        case Icon::StarOutline: {
            // The star's outline: inside the full star, outside a smaller one.
            std::vector<Vec2> outer, inner;
            for (int i = 0; i < 10; ++i) {
                float a = kPi * 0.5f + i * kPi / 5.f;
                float r = i % 2 == 0 ? 0.47f : 0.19f;
                outer.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
                float ri = i % 2 == 0 ? 0.36f : 0.135f;
                inner.push_back({0.5f + ri * std::cos(a), 0.5f - 0.012f + ri * std::sin(a)});
            }
            paintCoverageRows(t, color, [&outer, &inner](float v) {
                return [o = PolygonRow(outer, v), i = PolygonRow(inner, v)](float u) { return o(u) && !i(u); };
            });
            break;
        }
        case Icon::SteeringWheel:
            draw([](float u, float v) {
                const float x = u - 0.5f, y = v - 0.5f, r = std::sqrt(x * x + y * y);
                if (r <= 0.46f && r >= 0.37f) return true;  // rim
                if (r <= 0.11f) return true;                // hub
                if (r > 0.37f) return false;
                // Spokes: left, right and down from the hub.
                if (std::fabs(y) < 0.045f) return true;
                return y < 0 && std::fabs(x) < 0.05f;
            });
            break;
        case Icon::Coin:
            draw([](float u, float v) {
                const float x = u - 0.5f, y = v - 0.5f, r = std::sqrt(x * x + y * y);
                if (r > 0.46f) return false;
                return r > 0.37f || r < 0.32f;  // the rim, a groove inside it, the face
            });
            break;
        case Icon::Lock:
            draw([](float u, float v) {
                bool body = inRect(u, v, 0.20f, 0.08f, 0.80f, 0.54f);
                bool keyhole = inCircle(u, v, 0.5f, 0.34f, 0.07f) || inRect(u, v, 0.47f, 0.16f, 0.53f, 0.32f);
                const float x = u - 0.5f, y = v - 0.56f, r = std::sqrt(x * x + y * y);
                bool shackle = (y >= 0 && r <= 0.25f && r >= 0.15f) ||
                               (y < 0 && v >= 0.5f && std::fabs(std::fabs(x) - 0.2f) <= 0.05f);
                return (body && !keyhole) || shackle;
            });
            break;
    }
}

void paintGlow(Texture& t) {
    const int size = t.width;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size * 2.f - 1.f, v = (y + 0.5f) / size * 2.f - 1.f;
            const float r = std::min(std::sqrt(u * u + v * v), 1.f);
            const float a = (1.f - r) * (1.f - r);
            t.setPixel(x, y, Color(1, 1, 1, a));
        }
}

void paintRaindrops(Texture& texture, uint32_t seed) {
    Texture* t = &texture;
    const int size = texture.width;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->setPixel(x, y, Color(0.8f, 0.85f, 0.9f, 0.f));
    // Drops: small discs with a bright rim; some leave a run below them.
    const int drops = size * size / 90;
    for (int i = 0; i < drops; ++i) {
        const int cx = static_cast<int>(hash01(i, 1, seed) * size), cy = static_cast<int>(hash01(i, 2, seed) * size);
        const float radius = 1.f + hash01(i, 3, seed) * size / 40.f;
        const int reach = static_cast<int>(radius) + 1;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const float d = std::sqrt(float(dx * dx + dy * dy)) / radius;
                if (d > 1.f) continue;
                const int px = (cx + dx + size) % size, py = (cy + dy + size) % size;
                t->setPixel(px, py, Color(0.85f, 0.9f, 0.95f, 0.25f + 0.45f * d));
            }
        if (hash01(i, 4, seed) < 0.25f) {
            const int run = static_cast<int>(radius * (3.f + hash01(i, 5, seed) * 6.f));
            for (int k = reach; k < run; ++k)
                t->setPixel(cx, (cy + k) % size, Color(0.85f, 0.9f, 0.95f, 0.3f * (1.f - float(k) / run)));
        }
    }
}

}  // namespace

TexturePtr icon(Icon which, const Color& color, int size) {
    size = clampSize(size);
    auto t = lazy("Icon", size, size, [which, color](Texture& tex) { paintIcon(tex, which, color); });
    t->repeat = false;
    return t;
}

TexturePtr glow(int size) {
    size = clampSize(size);
    auto t = lazy("Glow", size, size, paintGlow);
    t->repeat = false;
    return t;
}

TexturePtr raindrops(uint32_t seed, int size) {
    size = clampSize(size);
    return lazy("Raindrops", size, size, [seed](Texture& tex) { paintRaindrops(tex, seed); });
}

}  // namespace kb::textures
