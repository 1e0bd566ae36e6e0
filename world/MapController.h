#pragma once
// Takes the minimap markers listed on it off the map when the level loads.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class MinimapItem;
}

namespace kerbside {

class GameplayController;

class MapController : public kb::Component {
    KB_COMPONENT(MapController)
public:
    kb::Handle<GameplayController> gpController;  ///< found by type when created
    std::vector<kb::Handle<kb::MinimapItem>> mapPoints;

protected:
    void onCreate() override;
};

}  // namespace kerbside
