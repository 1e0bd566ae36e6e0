#pragma once
// The in-game map: centred on a followed target (the player's bus), turned so
// the target's heading points up, showing every item within its range. A root
// object holds the map's on-screen view; the map button shows and hides it.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace kb {

class GameObject;
class MinimapItem;
class Transform;

/// One item as the map draws it.
struct MinimapBlip {
    Handle<MinimapItem> item;
    /// Place on the map: (0, 0) the centre, length 1 the edge; x right, y up (ahead).
    Vec2 position{0, 0};
    /// Distance in the world from the map's centre.
    float distance = 0.f;
    /// Held on the edge because it is out of range.
    bool onBorder = false;
    /// Icon turn in degrees, clockwise on screen.
    float rotation = 0.f;
    Color color = Color::white();
    SpritePtr icon;
    float size = 16.f;
};

/// A line drawn on the map under the items: a road, or the route ahead.
struct MinimapStroke {
    std::vector<Vec3> points;  ///< world positions, joined in order
    float width = 8.f;         ///< world metres across
    Color color = Color::white();
};

/// One piece of a stroke as the map draws it, cut to the map's square.
struct MinimapSegment {
    Vec2 from{0, 0}, to{0, 0};  ///< map places, as MinimapBlip::position
    float width = 0.f;          ///< across, in map units (1 = half the map)
    Color color = Color::white();
};

class Minimap : public Component {
    KB_COMPONENT(Minimap)
public:
    static constexpr float kMinZoom = 0.25f;
    static constexpr float kMaxZoom = 8.f;

    /// World distance from the map's centre to its edge at zoom 1.
    float range = 150.f;
    /// The target's heading points up (off: north, +z, points up).
    bool rotateWithTarget = true;
    /// The on-screen view that the map button toggles (none: the map's own object).
    Handle<GameObject> root;

    /// Follows a target (nullptr: the map's own object is the centre).
    void setTarget(Transform* target);
    void setTarget(GameObject* target) { target_ = Handle<GameObject>(target); }
    /// The followed target's transform, or nullptr when none is set or it is gone.
    Transform* target() const;

    float zoom() const { return zoom_; }
    /// Sets the zoom, kept within kMinZoom..kMaxZoom.
    void setZoom(float zoom);
    void zoomIn() { setZoom(zoom_ * 1.25f); }
    void zoomOut() { setZoom(zoom_ / 1.25f); }

    /// The view is on screen: its root (or the map itself) is active.
    bool isShown() const;
    /// Shows a hidden view and hides a shown one.
    void toggle();

    /// The items to draw now, lowest draw order first; nothing while the view is hidden.
    std::vector<MinimapBlip> visibleItems() const;

    /// The streets, drawn first.
    std::vector<MinimapStroke> roads;
    /// The way to the current target, drawn over the streets (empty: none).
    MinimapStroke route;
    /// The pieces of the roads, then of the route, inside the map's square
    /// (x and y in -1..1); nothing while the view is hidden.
    std::vector<MinimapSegment> visibleSegments() const;

private:
    Handle<GameObject> target_;
    float zoom_ = 1.f;
};

}  // namespace kb
