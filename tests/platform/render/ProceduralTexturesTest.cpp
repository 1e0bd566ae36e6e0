#include <gtest/gtest.h>

#include <functional>

#include "platform/render/ProceduralTextures.h"

namespace {

using kb::Color;
using kb::TexturePtr;
namespace tex = kb::textures;

const Color kRed = Color::rgb8(200, 30, 30);
const Color kBlue = Color::rgb8(20, 40, 200);

/// The pixel at texture coordinates (u right, v up), as a mesh samples it.
Color at(const kb::Texture& t, float u, float v) {
    return t.pixel(static_cast<int>(u * t.width), static_cast<int>((1.f - v) * t.height));
}

bool near(const Color& a, const Color& b, float tol = 0.02f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
           std::fabs(a.a - b.a) <= tol;
}

struct Generator {
    const char* name;
    std::function<TexturePtr()> make;
};

class EveryGenerator : public ::testing::TestWithParam<Generator> {};

TEST_P(EveryGenerator, IsDeterministicAndComplete) {
    TexturePtr a = GetParam().make();
    TexturePtr b = GetParam().make();
    ASSERT_TRUE(a && b);
    ASSERT_GT(a->width, 0);
    ASSERT_GT(a->height, 0);
    EXPECT_EQ(a->pixels().size(), size_t(a->width) * a->height * 4);
    EXPECT_EQ(a->pixels(), b->pixels());
    EXPECT_GT(a->version, 0);
}

INSTANTIATE_TEST_SUITE_P(
    All, EveryGenerator,
    ::testing::Values(
        Generator{"solid", [] { return tex::solid(kRed); }},
        Generator{"stripes", [] { return tex::stripes(kRed, kBlue, 4, true); }},
        Generator{"checks", [] { return tex::checks(kRed, kBlue); }},
        Generator{"livery", [] { return tex::livery(tex::LiveryPattern::Wave, kRed, kBlue); }},
        Generator{"seat", [] { return tex::seatFabric(tex::SeatFabric::Tweed, kRed, kBlue); }},
        Generator{"asphalt", [] { return tex::asphalt(Color(0.3f, 0.3f, 0.3f)); }},
        Generator{"noise", [] { return tex::noise(8, 3); }},
        Generator{"road", [] { return tex::road(); }},
        Generator{"bay", [] { return tex::bayLines(Color(0.3f, 0.3f, 0.3f), Color::white()); }},
        Generator{"brick", [] { return tex::brickFacade(kRed, Color(0.8f, 0.8f, 0.8f), kBlue); }},
        Generator{"office", [] { return tex::windowFacade(Color(0.2f, 0.2f, 0.2f), kBlue); }},
        Generator{"star", [] { return tex::icon(tex::Icon::Star, kRed); }},
        Generator{"slabs", [] { return tex::pavingSlabs(kRed, kBlue); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProceduralTextures, SeedsChangeTheGrain) {
    EXPECT_NE(tex::asphalt(Color(0.3f, 0.3f, 0.3f), 0.1f, 1)->pixels(),
              tex::asphalt(Color(0.3f, 0.3f, 0.3f), 0.1f, 2)->pixels());
}

// Road surfaces are painted once a run: the same arguments share a texture,
// any different argument (a seed, a colour, a size) paints a new one.
TEST(ProceduralTextures, RoadSurfacesWithTheSameArgumentsAreShared) {
    const Color grey(0.3f, 0.3f, 0.3f);
    EXPECT_EQ(tex::asphalt(grey, 0.1f, 1), tex::asphalt(grey, 0.1f, 1));
    EXPECT_EQ(tex::bayLines(Color::clear(), kRed), tex::bayLines(Color::clear(), kRed));
    EXPECT_NE(tex::asphalt(grey, 0.1f, 1), tex::asphalt(grey, 0.1f, 3));
    EXPECT_NE(tex::asphalt(grey, 0.1f, 1), tex::asphalt(grey, 0.2f, 1));
    EXPECT_NE(tex::asphalt(grey, 0.1f, 1), tex::asphalt(Color(0.3f, 0.3f, 0.31f), 0.1f, 1));
    EXPECT_EQ(tex::asphalt(grey, 0.1f, 1, 64)->width, 64);
    EXPECT_NE(tex::bayLines(Color::clear(), kRed), tex::bayLines(Color::clear(), kBlue));
    EXPECT_EQ(tex::bayLines(Color::clear(), kRed, 32)->width, 32);
}

TEST(ProceduralTextures, NoiseTilesAcrossItsEdges) {
    // Opposite edges continue each other, so a repeated texture shows no seam.
    TexturePtr t = tex::noise(8, 5, 64);
    float worst = 0, typical = 0;
    for (int i = 0; i < 64; ++i) {
        worst = std::max(worst, std::fabs(t->pixel(0, i).r - t->pixel(63, i).r));
        typical = std::max(typical, std::fabs(t->pixel(31, i).r - t->pixel(32, i).r));
    }
    EXPECT_LT(worst, 0.08f);
    EXPECT_LT(worst, typical * 3 + 0.01f);
}

TEST(ProceduralTextures, PavingSlabsShowJointsAndTileInABond) {
    const Color slab = Color::rgb8(180, 178, 172), joint = Color::rgb8(90, 88, 84);
    TexturePtr t = tex::pavingSlabs(slab, joint, 4, 3, 128);
    auto isJoint = [&](int x, int y) { return t->pixel(x, y).r < 0.5f; };
    // Every row boundary is a joint right across; inside a slab it is paving.
    for (int x = 5; x < 128; x += 9) {
        EXPECT_TRUE(isJoint(x, 0) || isJoint(x, 127)) << "seam row at x " << x;
        EXPECT_TRUE(isJoint(x, 32) || isJoint(x, 31)) << "row boundary at x " << x;
    }
    // Rows alternate by half a slab: a vertical joint in one row is mid-slab in the next.
    EXPECT_TRUE(isJoint(0, 48) && isJoint(127, 48));  // the wrap is a joint in this row...
    EXPECT_FALSE(isJoint(16, 48));
    EXPECT_TRUE(isJoint(16, 16) || isJoint(15, 16));  // ...and half a slab on in the next
    EXPECT_FALSE(isJoint(0, 16) || isJoint(127, 16));
    // The top and bottom rows both end in a joint, so the repeat shows no double or missing line.
    for (int x = 0; x < 128; x += 7) EXPECT_TRUE(isJoint(x, 0) && isJoint(x, 127)) << x;
}

TEST(ProceduralTextures, SizesOutOfRangeAreClampedNotAllocatedBlindly) {
    EXPECT_EQ(tex::solid(kRed, 0)->width, 1);
    EXPECT_EQ(tex::checks(kRed, kBlue, -3, -8)->width, 1);
}

TEST(ProceduralTextures, ChecksStartWithTheFirstColourBottomLeft) {
    TexturePtr t = tex::checks(kRed, kBlue, 2, 8);
    EXPECT_TRUE(near(at(*t, 0.1f, 0.1f), kRed));
    EXPECT_TRUE(near(at(*t, 0.9f, 0.1f), kBlue));
    EXPECT_TRUE(near(at(*t, 0.9f, 0.9f), kRed));
}

TEST(ProceduralTextures, RoadHasDashedCentreAndSolidEdges) {
    tex::RoadMarkings m;
    TexturePtr t = tex::road(m, 128, 256);
    float edge = m.edgeInset + m.lineWidth * 0.5f;
    for (float v : {0.02f, 0.3f, 0.5f, 0.98f}) {
        EXPECT_TRUE(near(at(*t, edge, v), m.edgePaint)) << "left edge at v " << v;
        EXPECT_TRUE(near(at(*t, 1.f - edge, v), m.edgePaint)) << "right edge at v " << v;
        EXPECT_FALSE(near(at(*t, 0.25f, v), m.paint, 0.1f)) << "lane at v " << v;
    }
    EXPECT_TRUE(near(at(*t, 0.5f, 0.5f), m.paint));    // in the dash
    EXPECT_FALSE(near(at(*t, 0.5f, 0.05f), m.paint, 0.1f));  // in the gap

    m.dashed = false;
    EXPECT_TRUE(near(at(*tex::road(m), 0.5f, 0.05f), m.paint));
    m.centreLine = false;
    EXPECT_FALSE(near(at(*tex::road(m), 0.5f, 0.5f), m.paint, 0.1f));
}

TEST(ProceduralTextures, BayIsOpenAtTheBottomAndClosedAtTheTop) {
    Color ground(0.3f, 0.3f, 0.3f);
    TexturePtr t = tex::bayLines(ground, Color::white());
    EXPECT_TRUE(near(at(*t, 0.5f, 0.935f), Color::white()));   // far end line
    EXPECT_TRUE(near(at(*t, 0.5f, 0.745f), Color::white()));   // stop bar
    EXPECT_TRUE(near(at(*t, 0.065f, 0.3f), Color::white()));   // side line
    EXPECT_FALSE(near(at(*t, 0.5f, 0.01f), Color::white(), 0.2f));  // the way in
    EXPECT_FALSE(near(at(*t, 0.5f, 0.4f), Color::white(), 0.2f));   // inside the bay
}

TEST(ProceduralTextures, LiveriesDifferFromPlainAndPlainIsTheBase) {
    TexturePtr plain = tex::livery(tex::LiveryPattern::Plain, kRed, kBlue);
    for (int x = 0; x < plain->width; x += 17)
        for (int y = 0; y < plain->height; y += 13) ASSERT_TRUE(near(plain->pixel(x, y), kRed));
    for (auto p : {tex::LiveryPattern::Band, tex::LiveryPattern::TwinStripes, tex::LiveryPattern::Wave,
                   tex::LiveryPattern::Chevrons, tex::LiveryPattern::Dots, tex::LiveryPattern::Diagonal,
                   tex::LiveryPattern::Checker})
        EXPECT_NE(tex::livery(p, kRed, kBlue)->pixels(), plain->pixels()) << static_cast<int>(p);
    TexturePtr band = tex::livery(tex::LiveryPattern::Band, kRed, kBlue);
    EXPECT_TRUE(near(at(*band, 0.5f, 0.45f), kBlue));
    EXPECT_TRUE(near(at(*band, 0.5f, 0.8f), kRed));
}

TEST(ProceduralTextures, IconsPointUpOnTransparency) {
    TexturePtr arrow = tex::icon(tex::Icon::Arrow, kRed, 64);
    EXPECT_FALSE(arrow->repeat);
    EXPECT_GT(at(*arrow, 0.5f, 0.85f).a, 0.9f);   // the tip
    EXPECT_GT(at(*arrow, 0.25f, 0.6f).a, 0.9f);   // the wide head
    EXPECT_LT(at(*arrow, 0.25f, 0.3f).a, 0.1f);   // beside the shaft
    EXPECT_GT(at(*arrow, 0.5f, 0.2f).a, 0.9f);    // the shaft
    for (auto [u, v] : {std::pair{0.02f, 0.02f}, {0.98f, 0.98f}, {0.02f, 0.98f}, {0.98f, 0.02f}})
        EXPECT_LT(at(*arrow, u, v).a, 0.1f);

    TexturePtr hand = tex::icon(tex::Icon::Hand, kRed, 64);
    EXPECT_GT(at(*hand, 0.47f, 0.85f).a, 0.9f);  // the raised finger
    EXPECT_LT(at(*hand, 0.72f, 0.85f).a, 0.1f);  // no other finger that high
    EXPECT_GT(at(*hand, 0.55f, 0.25f).a, 0.9f);  // the palm

    // The empty star is an outline; the wheel has a rim, a hub and spokes but open
    // gaps between; the coin a rim round a face; the lock a shackle over a body.
    TexturePtr empty = tex::icon(tex::Icon::StarOutline, kRed, 64);
    EXPECT_LT(at(*empty, 0.5f, 0.5f).a, 0.1f);
    EXPECT_GT(at(*empty, 0.5f, 0.88f).a, 0.9f);
    TexturePtr wheel = tex::icon(tex::Icon::SteeringWheel, kRed, 64);
    EXPECT_GT(at(*wheel, 0.5f, 0.92f).a, 0.9f);  // rim
    EXPECT_GT(at(*wheel, 0.5f, 0.5f).a, 0.9f);   // hub
    EXPECT_GT(at(*wheel, 0.25f, 0.5f).a, 0.9f);  // side spoke
    EXPECT_GT(at(*wheel, 0.5f, 0.25f).a, 0.9f);  // lower spoke
    EXPECT_LT(at(*wheel, 0.5f, 0.75f).a, 0.1f);  // open above the hub
    TexturePtr coin = tex::icon(tex::Icon::Coin, kRed, 64);
    EXPECT_GT(at(*coin, 0.5f, 0.92f).a, 0.9f);   // rim
    EXPECT_LT(at(*coin, 0.5f, 0.845f).a, 0.5f);  // the groove
    EXPECT_GT(at(*coin, 0.5f, 0.5f).a, 0.9f);    // face
    TexturePtr lock = tex::icon(tex::Icon::Lock, kRed, 64);
    EXPECT_GT(at(*lock, 0.3f, 0.2f).a, 0.9f);   // body
    EXPECT_GT(at(*lock, 0.5f, 0.78f).a, 0.9f);  // top of the shackle
    EXPECT_LT(at(*lock, 0.5f, 0.64f).a, 0.1f);  // inside the shackle

    TexturePtr ring = tex::icon(tex::Icon::Ring, kRed, 64);
    EXPECT_LT(at(*ring, 0.5f, 0.5f).a, 0.1f);
    EXPECT_GT(at(*ring, 0.5f, 0.9f).a, 0.9f);
    // Anti-aliased: some edge pixels are partly covered.
    int partial = 0;
    for (size_t i = 3; i < ring->pixels().size(); i += 4) partial += ring->pixels()[i] > 10 && ring->pixels()[i] < 245;
    EXPECT_GT(partial, 0);
}

}  // namespace

namespace {

/// FNV-1a over every byte of the painted image.
uint64_t fingerprint(const kb::Texture& t) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : t.pixels()) h = (h ^ b) * 1099511628211ull;
    return h;
}

struct Pinned {
    const char* name;
    std::function<TexturePtr()> make;
    uint64_t pixels;
};

void PrintTo(const Pinned& p, std::ostream* os) { *os << p.name; }

class PaintedImage : public ::testing::TestWithParam<Pinned> {};

// The painters are tuned for speed (icons sample 4 x 4 per pixel only where a
// shape's edge may pass, the noise finds its lattice cell without division);
// the images are pinned to those of the plain forms, bit for bit, so a faster
// painter never changes what the player sees or what a window test compares.
TEST_P(PaintedImage, IsTheSameImageAsThePlainPainter) {
    TexturePtr t = GetParam().make();
    EXPECT_EQ(fingerprint(*t), GetParam().pixels) << std::hex << fingerprint(*t);
}

const Color kGold = Color(0.95f, 0.75f, 0.2f, 0.8f);

INSTANTIATE_TEST_SUITE_P(
    Pinned, PaintedImage,
    ::testing::Values(
        Pinned{"arrow", [] { return tex::icon(tex::Icon::Arrow, kGold, 64); }, 0x0e19331759e4f99bull},
        Pinned{"hand", [] { return tex::icon(tex::Icon::Hand, kGold, 96); }, 0xc5edc4ea24181718ull},
        Pinned{"circle", [] { return tex::icon(tex::Icon::Circle, kGold, 128); }, 0xfb7189536f3bdb3bull},
        Pinned{"circle_tiny", [] { return tex::icon(tex::Icon::Circle, kGold, 5); }, 0xc44f3d9c51442f8bull},
        Pinned{"ring", [] { return tex::icon(tex::Icon::Ring, kGold, 64); }, 0x34bece5933c37003ull},
        Pinned{"star", [] { return tex::icon(tex::Icon::Star, kGold, 128); }, 0xedd423b38e74f623ull},
        Pinned{"star_odd", [] { return tex::icon(tex::Icon::Star, kGold, 37); }, 0xf794776ff388f207ull},
        Pinned{"cross", [] { return tex::icon(tex::Icon::Cross, kGold, 64); }, 0xa664f1ae0349c7d3ull},
        Pinned{"star_outline", [] { return tex::icon(tex::Icon::StarOutline, kGold, 128); }, 0xdce4699906e638e3ull},
        Pinned{"star_outline_small", [] { return tex::icon(tex::Icon::StarOutline, Color::white(), 32); }, 0xfeff6902a39de16bull},
        Pinned{"steering_wheel", [] { return tex::icon(tex::Icon::SteeringWheel, kGold, 128); }, 0x1470f66443bb2a47ull},
        Pinned{"coin", [] { return tex::icon(tex::Icon::Coin, kGold, 128); }, 0xf5898197e151141bull},
        Pinned{"lock", [] { return tex::icon(tex::Icon::Lock, kGold, 64); }, 0xd180b33bf7b79dd7ull},
        Pinned{"asphalt", [] { return tex::asphalt(Color(0.3f, 0.31f, 0.33f), 0.08f, 1, 128); }, 0x67a0af7b67a9ec45ull},
        Pinned{"asphalt_odd", [] { return tex::asphalt(Color(0.4f, 0.4f, 0.4f), 0.2f, 9, 100); }, 0x64d4dbf56e6c89c5ull},
        Pinned{"noise", [] { return tex::noise(8, 3, 128); }, 0x814aca2119a38f0cull},
        Pinned{"noise_odd_cells", [] { return tex::noise(7, 11, 90); }, 0x3b8a689584326495ull},
        Pinned{"slabs", [] { return tex::pavingSlabs(kRed, kBlue, 4, 2, 128); }, 0x0abe47964525cc77ull},
        Pinned{"road", [] { return tex::road(); }, 0xde86339841c90d14ull},
        Pinned{"bay", [] { return tex::bayLines(Color(0.3f, 0.3f, 0.3f), Color::white(), 256); }, 0x818334cb7b0b56beull}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
