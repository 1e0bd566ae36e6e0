#pragma once
// The wet look of the roads while it rains: on the rain object, it puts the
// wet surface on every road renderer when the rain shows and gives each its
// own surface back when the rain stops.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Material.h"

namespace kb {
class MeshRenderer;
}

namespace kerbside {

class WetRoads : public kb::Component {
    KB_COMPONENT(WetRoads)
public:
    std::vector<kb::Handle<kb::MeshRenderer>> road;
    kb::MaterialPtr wet;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::vector<std::pair<kb::Handle<kb::MeshRenderer>, kb::MaterialPtr>> dry_;
};

}  // namespace kerbside
