#pragma once
// The garage: one bus shown at a time under the orbit camera, next and
// previous without wrapping, select (owned) or buy (locked), and the entry to
// the customisation panels for an owned bus. Showing an owned bus stores it
// as the selection, so the bus last browsed onto is the one that plays.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Slider;
class Text;
}  // namespace kb

namespace kerbside {

class RG_RotateAround;
class SoundController;
class VehiclesColorController;

class VehiclesController : public kb::Component {
    KB_COMPONENT(VehiclesController)
public:
    /// Garage display object of each bus by bus index; each carries a
    /// VehicleLockController, a VehicleSpecifications and a VehicleWheelsController.
    std::vector<kb::Handle<kb::GameObject>> Vehicles;
    /// Customisation panels: 0 patterns, 1 wheels, 2 paint, 3 seats, 4 number plate.
    std::vector<kb::Handle<kb::GameObject>> Menus;
    kb::Handle<kb::GameObject> LockIcon;
    kb::Handle<kb::Text> VehiclePrice;  ///< "Select" or "Buy: " and the price
    kb::Handle<kb::GameObject> CarMenu;
    kb::Handle<kb::GameObject> PurchaseButton;
    kb::Handle<kb::GameObject> SelectButton;
    kb::Handle<kb::GameObject> NotEnoughCoinsDialog;
    kb::Handle<kb::GameObject> BlackOut;
    int SelectedVehicle = 0;  ///< the shown bus (owned or not)
    kb::Handle<VehiclesColorController> ColorController;
    kb::Handle<RG_RotateAround> Cam;
    kb::Handle<kb::Slider> SpeedPower;
    kb::Handle<kb::Slider> BrakesPower;
    kb::Handle<kb::Slider> HandlingPower;
    kb::Handle<kb::GameObject> VehiclePersonalizeMenu;  ///< shown only for an owned bus
    kb::Handle<kb::GameObject> NextBtn;
    kb::Handle<kb::GameObject> PrevBtn;
    kb::Handle<SoundController> sounds;  ///< its object also holds the MainMenuSceneHandler
    kb::Handle<kb::GameObject> MainCam;
    int TotalCoins = 0;

    void NextVehicle();
    void PreviousVehicle();
    void ShowVehicles();
    void VehicleSpecifications(int i);
    void VehiclesLockController(int i);
    void SelectOrBuy();
    void PurchaseVehicle();
    void Ok_NotEnoughCoins();
    void BackToVehicleSelection();
    void OpenMenu(int i);
    void CloseMenu(int i);

    /// The shown bus's display object, or null when the index is outside the list.
    kb::GameObject* shownBus() const;

    const kb::OperationTable& operations() const override;

protected:
    void onCreate() override;
    void onStart() override;

private:
    void click();
};

}  // namespace kerbside
