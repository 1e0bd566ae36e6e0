#include "frontend/gl/MipChain.h"

#include <algorithm>

namespace kb::frontend {

namespace {

MipLevel halve(const uint8_t* src, int width, int height) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.pixels.resize(size_t(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        // A side of 1 stays 1; an odd side's last row or column is left out, as
        // GL's own 2x2 box filter leaves it.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const uint8_t* a = src + (size_t(y0) * width + x0) * 4;
            const uint8_t* b = src + (size_t(y0) * width + x1) * 4;
            const uint8_t* c = src + (size_t(y1) * width + x0) * 4;
            const uint8_t* d = src + (size_t(y1) * width + x1) * 4;
            uint8_t* o = &out.pixels[(size_t(y) * out.width + x) * 4];
            for (int k = 0; k < 4; ++k) o[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return out;
}

}  // namespace

std::vector<MipLevel> mipChain(const std::vector<uint8_t>& pixels, int width, int height) {
    std::vector<MipLevel> levels;
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * height * 4) return levels;
    levels.reserve(32);  // more than any size's level count: `src` never moves
    const uint8_t* src = pixels.data();
    while (width > 1 || height > 1) {
        levels.push_back(halve(src, width, height));
        width = levels.back().width;
        height = levels.back().height;
        src = levels.back().pixels.data();
    }
    return levels;
}

}  // namespace kb::frontend
