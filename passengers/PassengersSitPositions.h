#pragma once
// The passenger side of a bus: its seat markers (slot i sits at entry i),
// its doors (animators with "DoorOpen" and "DoorClose") and the group of
// seated figures shown once everyone is aboard.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class PassengersSitPositions : public kb::Component {
    KB_COMPONENT(PassengersSitPositions)
public:
    std::vector<kb::Handle<kb::GameObject>> Positions;  ///< seat markers, one per slot
    std::vector<kb::Handle<kb::GameObject>> doors;      ///< each carries a door animator
    kb::Handle<kb::GameObject> SitCharacter;            ///< seated figures inside the bus

    void DoorOpen();
    void DoorClose();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;

private:
    void setDoors(bool open);
};

}  // namespace kerbside
