#pragma once
// The wheel panel of the garage: tapping a tyre fits it to the shown bus at
// once (owned or not) and shows its lock, buy and select; select stores it
// for the shown bus (bus index, then "WheelNum"); back refits the stored
// tyre. Each tyre is a priced item owned per bus. At most one set of tyre
// copies exists in the garage: each fitting first removes the last one.
//
// A bus whose copies were removed by a fitting on another bus has its stock
// wheels hidden; when the player browses back to it, it gets its stored
// tyres again (neither SelectedIndex nor its stored key changes).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Text;
}

namespace kerbside {

class VehiclesController;

class WheelSelectionManager : public kb::Component {
    KB_COMPONENT(WheelSelectionManager)
public:
    std::vector<kb::Handle<kb::GameObject>> WheelButtons;  ///< tyre buttons, each with a VehicleLockController
    std::vector<std::string> Wheels;                      ///< tyre model templates by tyre index
    std::vector<kb::Handle<kb::GameObject>> InstantiatedWheels;  ///< the copies fitted now
    kb::Handle<VehiclesController> selectedVehicle;
    int TotalCoins = 0;  ///< read by the last purchase attempt
    kb::Handle<kb::GameObject> PurcahseDialog;  ///< not driven here (the garage's shared dialog is used)
    kb::Handle<kb::GameObject> NoCoinsDialog;   ///< not driven here
    kb::Handle<kb::Text> DescText;              ///< not driven here
    int SelectedIndex = 0;  ///< tyre last highlighted
    int VehicleIndex = 0;   ///< bus the tyres were last fitted to

    void WheelSelectionButtonPressed(int index);
    void Select();
    void Buy();
    void BackFromWheelSelection();
    void DisplayWheels();
    void SetActiveWheelRenderer(bool flag);
    void RemoveTyres();
    /// A copy of tyre model `wheelIndex` under obj, at its origin with no local rotation (null if none).
    kb::GameObject* AddTyre(int wheelIndex, kb::GameObject* obj);

    const kb::OperationTable& operations() const override;

protected:
    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;

private:
    /// The stored tyre of bus `bus`; a stored index outside the list reads as tyre 0.
    int storedTyre(int bus) const;
    /// The bus whose copies the last fitting removed (stock hidden, no tyres), or -1.
    int strippedBus_ = -1;
};

}  // namespace kerbside
