#pragma once
// Textures generated on the CPU: the game ships no image files. Every
// generator is deterministic (same arguments, same pixels on every machine).
// Patterns are drawn in texture coordinates with v = 0 at the bottom row, the
// way meshes map them: on a road strip v runs along the road, on a box side
// u runs left to right as seen from outside.

#include <cstdint>

#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace kb::textures {

/// One colour (a tiny texture; sampling is the same at any size).
TexturePtr solid(const Color& color, int size = 4);
/// count bands of a then b, horizontal (across v) or vertical (across u).
TexturePtr stripes(const Color& a, const Color& b, int count = 8, bool vertical = false, int size = 64);
/// A chequerboard of cells × cells squares starting with a at the bottom-left.
TexturePtr checks(const Color& a, const Color& b, int cells = 8, int size = 64);

/// Paint patterns for the bus body: base colour with accent shapes.
enum class LiveryPattern { Plain, Band, TwinStripes, Wave, Chevrons, Dots, Diagonal, Checker };
TexturePtr livery(LiveryPattern pattern, const Color& base, const Color& accent, int size = 256);

/// Seat upholstery.
enum class SeatFabric { Plain, Tweed, Check, Diamond, Stripe };
TexturePtr seatFabric(SeatFabric fabric, const Color& base, const Color& accent, int size = 64, uint32_t seed = 1);

/// Soft grey value noise in 0..1 (cells across, plus an octave at twice the
/// frequency), tiling seamlessly: clouds, dirt, variation masks.
TexturePtr noise(int cells = 8, uint32_t seed = 1, int size = 128);
/// Paving slabs laid in a running bond: rows × rows slabs per tile (every
/// second row shifted by half a slab), each a little lighter or darker than
/// the next, with fine grain and a darker joint between them. Tiles seamlessly
/// (an odd row count is rounded up, so the bond carries across the seam).
TexturePtr pavingSlabs(const Color& slab, const Color& joint, int rows = 4, uint32_t seed = 1, int size = 128);
/// Fine grey noise of road surface, tiling seamlessly. The same arguments
/// return the same shared texture for the whole run: do not edit it.
TexturePtr asphalt(const Color& base, float variation = 0.08f, uint32_t seed = 1, int size = 128);

/// Painted lines of one road texture tile; v runs along the road (one tile
/// repeats every uvLength metres of a road strip), u across it.
struct RoadMarkings {
    Color asphalt = Color::rgb8(62, 64, 68);
    Color paint = Color::rgb8(238, 238, 230);
    Color edgePaint = Color::rgb8(238, 238, 230);
    bool centreLine = true;
    bool dashed = true;          ///< dashed centre line; solid when false
    float dashFraction = 0.5f;   ///< share of a tile the dash covers
    bool edgeLines = true;
    float lineWidth = 0.03f;     ///< of the road's width
    float edgeInset = 0.04f;     ///< edge lines' distance from the kerb, of the width
    uint32_t seed = 7;           ///< asphalt grain
};
TexturePtr road(const RoadMarkings& markings = {}, int width = 128, int height = 256);

/// A parking bay seen from above: an outline open at the bottom (the way in),
/// a stop bar near the top and hatching beyond it. Shared like asphalt's.
TexturePtr bayLines(const Color& ground, const Color& paint, int size = 256);

/// A brick wall with rows of windows (floors × windowsPerFloor), one storey
/// per floor, tiling vertically by whole floors.
TexturePtr brickFacade(const Color& brick, const Color& mortar, const Color& window, int floors = 4,
                       int windowsPerFloor = 4, int size = 256, uint32_t seed = 3);
/// A glass office front: a frame grid of floors × columns panes, some lit.
TexturePtr windowFacade(const Color& frame, const Color& glass, int floors = 6, int columns = 4, int size = 256,
                        uint32_t seed = 5);

/// Interface and marker icons in one colour on transparency (anti-aliased,
/// clamped at the edges). Arrow and hand point up. StarOutline is the empty
/// slot of a star not earned; SteeringWheel is a rim with three spokes; Coin a
/// disc with a groove inside its rim; Lock a padlock.
enum class Icon { Arrow, Hand, Circle, Ring, Star, Cross, StarOutline, SteeringWheel, Coin, Lock };
TexturePtr icon(Icon which, const Color& color = Color::white(), int size = 64);

/// A soft round glow: white, opaque at the centre, fading to clear at the edge
/// (pools of lamp light, headlight beams). Clamped at the edges.
TexturePtr glow(int size = 64);
/// Raindrops on glass: clear with scattered pale drops and a few runs (repeats).
TexturePtr raindrops(uint32_t seed = 1, int size = 128);

}  // namespace kb::textures
