/*
 * Swaps the first material of each road for a wet one while enabled, remembering the old one
 * beside its renderer.
 */
#include "world/WetRoads.h"

#include "platform/render/MeshRenderer.h"

namespace kerbside {

void WetRoads::onEnable() {
    // A filled list means the swap is already in place; repeating it would record the wet material
    // as the dry one.
    if (!wet || !dry_.empty()) return;
    for (auto& handle : road) {
        kb::MeshRenderer* renderer = handle.get();
        if (!renderer || renderer->materials.empty()) continue;
        dry_.emplace_back(handle, renderer->materials.front());
        renderer->materials.front() = wet;
    }
}

void WetRoads::onDisable() {
    // A material that something else has set meanwhile is kept.
    for (auto& [handle, material] : dry_)
        if (kb::MeshRenderer* renderer = handle.get())
            if (!renderer->materials.empty() && renderer->materials.front() == wet) renderer->materials.front() = material;
    dry_.clear();
}

}  // namespace kerbside
