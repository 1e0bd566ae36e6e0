#pragma once
// The garage's caption: the name of the bus on the turntable and its place in
// the line-up ("2 / 5"), kept up to date as the player browses.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Text;
}
namespace kerbside {
class VehiclesController;
}

namespace content {

class ShownBusCaption : public kb::Component {
    KB_COMPONENT(ShownBusCaption)
public:
    kb::Handle<kerbside::VehiclesController> garage;
    kb::Handle<kb::Text> name;
    kb::Handle<kb::Text> place;
    std::vector<std::string> busNames;

protected:
    void onUpdate() override;
};

}  // namespace content
