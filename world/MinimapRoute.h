#pragma once
// The way to the current target on the minimap: the road route to the pickup
// stop while the level is in its pickup stage, then the route to the drop-off
// stop. One per level, on the level's own root, so only the played level's
// route is drawn.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kb {
class Minimap;
}

namespace kerbside {

class GameplayController;

class MinimapRoute : public kb::Component {
    KB_COMPONENT(MinimapRoute)
public:
    int level = 0;                      ///< the level whose stage picks the route
    std::vector<kb::Vec3> toPickup;     ///< world points along the lanes
    std::vector<kb::Vec3> toDrop;
    kb::Handle<kb::Minimap> map;        ///< found by type when unset
    kb::Color color = kb::Color::rgb8(60, 170, 255);
    float width = 5.f;                  ///< world metres

protected:
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

private:
    kb::Handle<GameplayController> gpController_;
    const std::vector<kb::Vec3>* shown_ = nullptr;
};

}  // namespace kerbside
