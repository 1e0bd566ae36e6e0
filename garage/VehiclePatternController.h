#pragma once
// The garage's livery, seat and number-plate panels. A tapped pattern or seat
// fabric is previewed on the stored bus at once and stored per bus ("Pattern"
// + bus, "Seat" + bus) only by its select button; back restores the stored
// choice. Patterns and fabrics are priced items owned per bus. The plate text
// is one for every bus ("NumberPlate").

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Texture.h"

namespace kb {
class InputField;
}  // namespace kb

namespace kerbside {

class VehicleLockController;
class VehicleSpecifications;
class VehiclesColorController;
class VehiclesController;

class VehiclePatternController : public kb::Component {
    KB_COMPONENT(VehiclePatternController)
public:
    /// The most characters a plate shows; the plate field takes no more.
    static constexpr int MaxPlateCharacters = 10;

    std::vector<kb::Handle<kb::GameObject>> Patterns_Button;  ///< by pattern index, each with a lock
    std::vector<kb::Handle<kb::GameObject>> Seat_Buttons;     ///< by seat index, each with a lock
    std::vector<kb::TexturePtr> seatPatterns;                 ///< seat fabrics by seat index
    kb::Handle<VehiclesController> vehicleController;
    kb::Handle<VehiclesColorController> vehicleMaterials;  ///< for each bus's body materials
    int selectedPattern = 0;      ///< pattern last highlighted
    int selectedSeatPattern = 0;  ///< seat fabric last highlighted
    std::string NumberPlateText;  ///< plate text last entered
    kb::Handle<kb::InputField> NumberPlate;
    kb::Handle<kb::GameObject> SelectBtn;  ///< not driven here
    kb::Handle<kb::GameObject> BuyBtn;     ///< not driven here

    void SetSkinDesign(int index);
    void Hover(int index);
    void SelectPattern();
    void Buy();
    void BackFromSkinDesigns();
    void SelectSeatTexture(int i);
    void SelectSeat();
    void Buy_Seat();
    void BackFromSeatTextures();
    void OnEndEdit_NoPlate();
    void VehiclesNoPlateSettings();
    void NumberPlateSettings(int i);

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;

private:
    int storedBus() const;
    /// The record of the stored bus, or null (logged) when there is none.
    VehicleSpecifications* bus() const;
    static VehicleLockController* lockOf(const std::vector<kb::Handle<kb::GameObject>>& buttons, int index);
    void buyItem(VehicleLockController* lock);
    void closeMenu(int i);
};

}  // namespace kerbside
