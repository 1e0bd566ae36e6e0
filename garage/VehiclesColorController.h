#pragma once
// The paint panel: tapping a colour previews it on the shown bus at once;
// select stores it for the stored bus ("Color" + bus), back restores the
// stored colour. Each colour is a priced item owned per bus.

#include <vector>

#include "garage/VehicleMaterials.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kerbside {

class VehiclesController;

class VehiclesColorController : public kb::Component {
    KB_COMPONENT(VehiclesColorController)
public:
    std::vector<VehicleMaterials> vehicleMaterials;         ///< body materials by bus index
    std::vector<kb::Handle<kb::GameObject>> colorButtons;   ///< each with a VehicleLockController
    std::vector<kb::Color> VehicleColors;                   ///< paint by colour index
    int SelectedColor = 0;
    int DefaultColor = 0;
    kb::Handle<VehiclesController> vehicleController;

    void SetColor(int index);
    void Select();
    void Buy();
    void Back();

    /// Paints every body material of bus `bus` with colour `index` (skips what is out of range).
    void paintBus(int bus, int index);

    const kb::OperationTable& operations() const override;

protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace kerbside
