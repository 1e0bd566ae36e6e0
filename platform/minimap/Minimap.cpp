#include "platform/minimap/Minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/minimap/MinimapRegistry.h"

namespace kb {
namespace {

/// Heading in radians, clockwise from +z (north) seen from above.
float heading(const Transform& t) {
    const Vec3 f = t.forward();
    return std::atan2(f.x, f.z);
}

}  // namespace

void Minimap::setTarget(Transform* target) {
    target_ = Handle<GameObject>(target ? &target->gameObject() : nullptr);
}

Transform* Minimap::target() const {
    GameObject* t = target_.get();
    return t ? &t->transform() : nullptr;
}

void Minimap::setZoom(float zoom) {
    if (!std::isfinite(zoom)) return;
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
}

bool Minimap::isShown() const {
    if (!isActiveAndEnabled()) return false;
    const GameObject* r = root.get();
    return !r || r->activeInHierarchy();
}

void Minimap::toggle() {
    // The whole view goes: hiding only the markers would leave an empty panel.
    GameObject* view = root.get() ? root.get() : &gameObject();
    view->setActive(!view->activeSelf());
}

std::vector<MinimapBlip> Minimap::visibleItems() const {
    std::vector<MinimapBlip> out;
    if (!isShown()) return out;
    const Transform* followed = target();
    const Transform& centre = followed ? *followed : transform();
    const Vec3 c = centre.position();
    const float yaw = rotateWithTarget ? heading(centre) : 0.f;
    const float cs = std::cos(yaw), sn = std::sin(yaw);
    const float reach = std::max(range, 1e-3f) / zoom_;

    for (MinimapItem* item : runtime().get<MinimapRegistry>().items()) {
        if (!item->isOnMap()) continue;
        const Vec3 p = item->transform().position();
        const float dx = p.x - c.x, dz = p.z - c.z;
        Vec2 pos{(dx * cs - dz * sn) / reach, (dx * sn + dz * cs) / reach};
        const float len = glm::length(pos);
        bool border = false;
        if (len > 1.f) {
            if (!item->clampToBorder) continue;
            pos /= len;
            border = true;
        }
        MinimapBlip b;
        b.item = Handle<MinimapItem>(item);
        b.position = pos;
        b.distance = std::sqrt(dx * dx + dz * dz);
        b.onBorder = border;
        b.rotation = item->rotateWithObject ? (heading(item->transform()) - yaw) * kRadToDeg : 0.f;
        b.color = item->iconColor;
        b.icon = item->icon;
        b.size = item->size;
        out.push_back(std::move(b));
    }
    std::stable_sort(out.begin(), out.end(), [](const MinimapBlip& a, const MinimapBlip& b) {
        return a.item->drawOrder < b.item->drawOrder;
    });
    return out;
}

}  // namespace kb
