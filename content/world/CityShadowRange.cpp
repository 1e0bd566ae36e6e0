/*
 * Once per late update this picks one viewing camera, then switches each tile's renderer on or off
 * by how far that camera is from the tile's bounds, counting the tiles left on.
 */
#include "content/world/CityShadowRange.h"

#include <algorithm>

#include "content/world/GroundShadow.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"

namespace content {

void CityShadowRange::onLateUpdate() {
    // The viewer is the camera drawn last (the highest depth), as on screen.
    const kb::Camera* viewer = nullptr;
    // With equal depths the later camera in the list wins, because of the >=.
    for (kb::Camera* c : runtime().componentsOfType<kb::Camera>())
        if (c->isActiveAndEnabled() && (!viewer || c->depth >= viewer->depth)) viewer = c;
    const bool allowed = GroundShadow::drawnAt(runtime().get<kb::Application>().qualityLevel());
    shown_ = 0;
    for (const Tile& tile : tiles) {
        kb::MeshRenderer* r = tile.renderer.get();
        if (!r) continue;
        bool show = allowed && viewer;
        if (show) {
            const kb::Vec3 eye = viewer->transform().position();
            // Clamping gives the box's nearest point, so an eye inside it is at distance 0.
            const kb::Vec3 nearest = glm::clamp(eye, tile.low, tile.high);
            show = glm::length(nearest - eye) <= range;
        }
        if (r->enabled() != show) r->setEnabled(show);
        shown_ += show ? 1 : 0;
    }
}

}  // namespace content
