/*
 * Switches the mesh renderers of a wheel object and everything below it, walking the tree depth
 * first and leaving out fitted tyre copies.
 */
#include "garage/StockWheelMeshes.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"

namespace kerbside {

namespace {

bool isFitted(const kb::GameObject& go, const std::vector<kb::Handle<kb::GameObject>>& fitted) {
    return std::any_of(fitted.begin(), fitted.end(), [&](const kb::Handle<kb::GameObject>& f) { return f.get() == &go; });
}

void walk(kb::GameObject& go, bool on, const std::vector<kb::Handle<kb::GameObject>>& fitted) {
    for (auto* r : go.getComponents<kb::MeshRenderer>()) r->setEnabled(on);
    // A fitted copy is skipped with its whole subtree, so meshes nested inside a tyre model keep
    // their state as well.
    for (kb::Transform* child : go.transform().children())
        if (!isFitted(child->gameObject(), fitted)) walk(child->gameObject(), on, fitted);
}

}  // namespace

void setStockWheelMeshes(kb::GameObject* wheel, bool on, const std::vector<kb::Handle<kb::GameObject>>& fitted) {
    if (wheel) walk(*wheel, on, fitted);
}

}  // namespace kerbside
