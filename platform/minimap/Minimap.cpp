/*
 * Projects world positions onto a map centred on the followed target, or on the map's own object
 * when there is none. Both visibleSegments and visibleItems subtract the centre, turn by its
 * heading and divide by the zoomed range, so 1 is the map's edge; their formulas must stay alike
 * or markers drift off the roads. Strokes are cut to a square, while items are held to a circle.
 */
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
    // x comes first, so +z gives 0 and +x gives a quarter turn.
    return std::atan2(f.x, f.z);
}

/// Cuts the segment a..b to the square -1..1 (Liang-Barsky); false when nothing is left.
bool clipToSquare(Vec2& a, Vec2& b) {
    float t0 = 0.f, t1 = 1.f;
    const Vec2 d = b - a;
    // One entry per side, in the order left, right, bottom, top: p tells whether the segment heads
    // out through that side, q how far a lies inside it.
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x + 1.f, 1.f - a.x, a.y + 1.f, 1.f - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.f) {
            if (q[i] < 0.f) return false;
            continue;
        }
        const float r = q[i] / p[i];
        // Negative p enters through this side, positive leaves. From (-2, 0) to (0, 0), the left
        // side has p = -2 and q = -1, so t0 becomes 0.5 and the cut starts at x = -1.
        if (p[i] < 0.f)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    const Vec2 start = a;
    a = start + d * t0;
    b = start + d * t1;
    return true;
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
    // Clamping would let a NaN through, and it would then spoil every later division by zoom_.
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
    // Flips the object's own flag, so under an inactive parent the view stays hidden either way.
    view->setActive(!view->activeSelf());
}

std::vector<MinimapSegment> Minimap::visibleSegments() const {
    std::vector<MinimapSegment> out;
    if (!isShown()) return out;
    const Transform* followed = target();
    const Transform& centre = followed ? *followed : transform();
    const Vec3 c = centre.position();
    const float yaw = rotateWithTarget ? heading(centre) : 0.f;
    const float cs = std::cos(yaw), sn = std::sin(yaw);
    // The floor keeps a zero or negative range from dividing by zero; range 150 at zoom 2 reaches
    // 75.
    const float reach = std::max(range, 1e-3f) / zoom_;
    // With the target facing +x, a point 75 ahead at reach 150 lands at (0, 0.5), straight up.
    auto place = [&](const Vec3& p) {
        const float dx = p.x - c.x, dz = p.z - c.z;
        return Vec2{(dx * cs - dz * sn) / reach, (dx * sn + dz * cs) / reach};
    };
    auto add = [&](const MinimapStroke& stroke) {
        if (!(stroke.width > 0.f) || !std::isfinite(stroke.width)) return;
        for (size_t i = 1; i < stroke.points.size(); ++i) {
            Vec2 a = place(stroke.points[i - 1]), b = place(stroke.points[i]);
            if (!std::isfinite(a.x + a.y + b.x + b.y) || !clipToSquare(a, b)) continue;
            out.push_back({a, b, stroke.width / reach, stroke.color});
        }
    };
    for (const MinimapStroke& road : roads) add(road);
    add(route);
    return out;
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
        // Measured on the ground plane in world units, so neither zoom nor the border clamp
        // changes it.
        b.distance = std::sqrt(dx * dx + dz * dz);
        b.onBorder = border;
        b.rotation = item->rotateWithObject ? (heading(item->transform()) - yaw) * kRadToDeg : 0.f;
        b.color = item->iconColor;
        b.icon = item->icon;
        b.size = item->size;
        out.push_back(std::move(b));
    }
    // Stable, so items of equal order keep the registry's order and do not swap between frames.
    std::stable_sort(out.begin(), out.end(), [](const MinimapBlip& a, const MinimapBlip& b) {
        return a.item->drawOrder < b.item->drawOrder;
    });
    return out;
}

}  // namespace kb
