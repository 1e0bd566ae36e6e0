#pragma once
// One bus's garage record: its livery pattern objects and their body colours,
// the three display-only stats, its number plates, seat material and the
// interior camera the seat panel looks through.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"

namespace kb {
class WorldLabel;
}  // namespace kb

namespace kerbside {

class VehicleSpecifications : public kb::Component {
    KB_COMPONENT(VehicleSpecifications)
public:
    std::vector<kb::Handle<kb::WorldLabel>> LogoImage;    ///< company-logo places (content only)
    std::vector<kb::Handle<kb::WorldLabel>> CompanyName;  ///< company-name places (content only)
    std::vector<kb::Handle<kb::GameObject>> Patterns;  ///< livery objects by pattern index
    std::vector<kb::Color> colorCodes;               ///< body colour with each pattern index
    float speedPower = 0.f;     ///< display value of the speed slider
    float BrakesPower = 0.f;    ///< display value of the brakes slider
    float HandlingPower = 0.f;  ///< display value of the handling slider
    kb::Handle<kb::WorldLabel> FrontNumberPlate;  ///< plate texts on the body
    kb::Handle<kb::WorldLabel> BackNumberPlate;
    kb::MaterialPtr seatMat;    ///< the seat material the seat panel retextures
    kb::Handle<kb::GameObject> InnerCamera;  ///< may be empty: no interior view

protected:
    void onStart() override;
};

}  // namespace kerbside
