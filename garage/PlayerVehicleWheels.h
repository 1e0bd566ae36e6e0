#pragma once
// The bus in a level wearing its stored tyres: when it starts, the stock
// wheel meshes hide and a copy of the stored tyre model (the level's
// GameplayController.Tyres, in the garage's order) hangs under each wheel
// object that the vehicle turns and steers, the right-hand copies turned
// 180 degrees about the vertical axis.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class GameplayController;

class PlayerVehicleWheels : public kb::Component {
    KB_COMPONENT(PlayerVehicleWheels)
public:
    kb::Handle<GameplayController> gpController;  ///< found when it starts
    kb::Handle<kb::GameObject> Wheel_FL;
    kb::Handle<kb::GameObject> Wheel_FR;
    kb::Handle<kb::GameObject> Wheel_RR;
    kb::Handle<kb::GameObject> Wheel_RL;
    kb::Handle<kb::GameObject> Extra_WheelRRL;  ///< may be empty (a four-wheel bus)
    kb::Handle<kb::GameObject> Extra_WheelRRR;
    std::vector<kb::Handle<kb::GameObject>> InstantiatedWheels;
    int SelectedIndex = 0;  ///< the stored tyre, read when it starts

    void DisplayWheels();
    void SetActiveWheelRenderer(bool flag);
    /// A copy of tyre model `wheelIndex` under obj, at its origin with no local rotation (null if none).
    kb::GameObject* AddTyre(int wheelIndex, kb::GameObject* obj);
    /// Hides the stock meshes and fits the stored tyre again (the last set is removed first).
    void Add_Wheels();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;

private:
    /// Whether SelectedIndex names a tyre model of the level (if not: an error line, tyre 0 when there is one).
    bool checkSelectedIndex();
};

}  // namespace kerbside
