#pragma once
// The smaller levels of a texture, made on the CPU. GL's own mipmap
// generation runs through the driver's rasteriser: on the software renderer it
// cost about 100 ms for the main menu's six textures, all of it before the
// menu's first frame. A box filter here costs a few milliseconds.

#include <cstdint>
#include <vector>

namespace kb::frontend {

/// One mip level: RGBA8 texels, row after row.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

/// Levels 1, 2, ... below an RGBA8 image of width x height texels, down to
/// 1x1: each half the size of the one above (rounded down, at least 1), each
/// texel the rounded mean of the 2x2 texels it covers (2x1 or 1x2 along a side
/// of 1). Empty for a 1x1
/// image, for a size of zero or less, or when `pixels` holds too few bytes.
std::vector<MipLevel> mipChain(const std::vector<uint8_t>& pixels, int width, int height);

}  // namespace kb::frontend
