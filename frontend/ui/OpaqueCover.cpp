#include "frontend/ui/OpaqueCover.h"

#include <algorithm>

namespace kb::frontend {

namespace {

bool same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

/// Six vertices laid out as UiDrawList's quads are (two triangles sharing the
/// a-b diagonal of an axis-aligned rectangle), opaque, spanning the canvas.
bool coversCanvas(const UiVertex* v, const UiRect& canvas) {
    for (int k = 0; k < 6; ++k)
        if (!(v[k].color.a >= 1.f)) return false;
    const Vec2 a = v[0].position, b = v[2].position;
    if (!same(v[3].position, a) || !same(v[4].position, b) || !same(v[1].position, {b.x, a.y}) ||
        !same(v[5].position, {a.x, b.y}))
        return false;
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return x0 <= canvas.x && y0 <= canvas.y && x1 >= canvas.x + canvas.width && y1 >= canvas.y + canvas.height;
}

}  // namespace

std::optional<UiCoverPoint> findOpaqueCover(const UiFrame& frame) {
    std::optional<UiCoverPoint> found;
    for (size_t c = 0; c < frame.canvases.size(); ++c) {
        const UiCanvasDraw& canvas = frame.canvases[c];
        // A canvas the renderer skips covers nothing.
        if (canvas.vertices.empty() || !(canvas.rect.width > 0) || !(canvas.rect.height > 0)) continue;
        for (const UiDrawCommand& cmd : canvas.commands) {
            if (cmd.texture) continue;  // drawn through a texture whose texels may be see-through
            const size_t end = std::min<size_t>(size_t(cmd.first) + cmd.count, canvas.vertices.size());
            // Every shape is whole triangles from the command's start; a quad is two of them.
            for (size_t k = cmd.first; k + 6 <= end; k += 3)
                if (coversCanvas(&canvas.vertices[k], canvas.rect)) found = UiCoverPoint{c, static_cast<uint32_t>(k)};
        }
    }
    return found;
}

}  // namespace kb::frontend
