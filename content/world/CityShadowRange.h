#pragma once
// Draws the city's shadow tiles only near the viewer: a tile farther from the
// drawing camera than a street's length is skipped, since its soft patches
// are too small to see there and every tile costs a draw. Below the quality
// level for shadows none is drawn.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"

namespace content {

class CityShadowRange : public kb::Component {
    KB_COMPONENT(CityShadowRange)
    KB_DRAWING_ONLY
public:
    /// Metres from the viewer to the nearest point of a tile that is drawn.
    /// Contact shadows are shade, not sunlight, so the scene's shadow distance
    /// (0 in the rain) does not cut them.
    float range = 70.f;

    struct Tile {
        kb::Handle<kb::MeshRenderer> renderer;
        kb::Vec3 low{0}, high{0};  ///< world bounds of its mesh
    };
    std::vector<Tile> tiles;

    /// The tiles drawn this frame.
    int shownTiles() const { return shown_; }

protected:
    void onLateUpdate() override;

private:
    int shown_ = 0;
};

}  // namespace content
