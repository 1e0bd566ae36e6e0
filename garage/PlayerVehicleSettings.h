#pragma once
// The bus in a level wearing the garage's choices for it: its stored livery
// pattern, paint colour (on the body even under a pattern), seat fabric,
// number plate, company name and logo.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace kb {
class WorldLabel;
}  // namespace kb

namespace kerbside {

class GameplayController;

class PlayerVehicleSettings : public kb::Component {
    KB_COMPONENT(PlayerVehicleSettings)
public:
    kb::Handle<GameplayController> gpController;       ///< found when it starts
    std::vector<kb::Handle<kb::GameObject>> Patterns;  ///< livery objects by pattern index
    kb::MaterialPtr mat;                               ///< the body paint
    std::vector<kb::Color> VehicleColors;              ///< paint by colour index (the garage's list)
    std::vector<kb::MaterialPtr> BusSeatMats;          ///< seat materials
    std::vector<kb::TexturePtr> seatMat;               ///< seat fabrics by seat index
    std::vector<kb::Handle<kb::WorldLabel>> NumberPlate;  ///< plate labels on the body
    std::vector<kb::Handle<kb::WorldLabel>> CompanyName;  ///< company-name places on the body
    std::vector<kb::Handle<kb::WorldLabel>> LogoImage;    ///< logo places on the body
    int SelectedSkin = 0;

protected:
    void onStart() override;
};

}  // namespace kerbside
