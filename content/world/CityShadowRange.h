#pragma once
// Draws the city's shadow tiles only near the viewer: a tile farther from the
// drawing camera than the scene's shadow distance (and at least a street's
// length) is skipped, since its soft patches are too small to see there and
// every tile costs a draw. Below the quality level for shadows none is drawn.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"

namespace content {

class CityShadowRange : public kb::Component {
    KB_COMPONENT(CityShadowRange)
public:
    /// Contact shadows are shade, not sunlight: near ones stay even when the
    /// scene's shadow distance is short (rain sets it to 0).
    static constexpr float kNearestRange = 60.f;

    struct Tile {
        kb::Handle<kb::MeshRenderer> renderer;
        kb::Vec3 low{0}, high{0};  ///< world bounds of its mesh
    };
    std::vector<Tile> tiles;

    /// How far from the viewer tiles are drawn now.
    float range() const;
    /// The tiles drawn this frame.
    int shownTiles() const { return shown_; }

protected:
    void onLateUpdate() override;

private:
    int shown_ = 0;
};

}  // namespace content
