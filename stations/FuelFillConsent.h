#pragma once
// The refuel offer at the pump: Yes buys a full tank for 50 coins (when the
// balance read at the start or after the last purchase reaches the price),
// No refuses; either gives the driving controls back and switches the pump
// camera off. A purchase fills the tank itself, not only the gauge.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Image;
}

namespace kerbside {

class FuelConsumption;
class GameplayController;

class FuelFillConsent : public kb::Component {
    KB_COMPONENT(FuelFillConsent)
public:
    static constexpr int kPrice = 50;

    kb::Handle<kb::Image> FuelImage;                 ///< the fuel gauge
    kb::Handle<kb::GameObject> FuelFillConsentScreen;  ///< the offer dialog
    kb::Handle<kb::GameObject> yesController;        ///< "bought" message, closed by its OK
    kb::Handle<kb::GameObject> noController;         ///< "not enough coins" message, closed by its OK
    kb::Handle<GameplayController> gPcontroller;
    int ruppee = 0;                                  ///< the balance as last read
    /// The tank a purchase fills (the level's own; found at start when unset).
    kb::Handle<FuelConsumption> fuel;
    /// The pump bays' cameras (found at start from the level's pumps when none is set).
    std::vector<kb::Handle<kb::GameObject>> PumpCameras;

    void yesFuelFill();
    void NoFuelFill();
    void OkClick();
    /// Closes the "not enough coins" message.
    void NoOkClick();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;

private:
    void pumpCameraOff();
};

}  // namespace kerbside
