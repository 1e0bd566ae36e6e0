#pragma once
// The bay of the fuel pump: on completion its camera takes over, the driving
// controls go (the door button keeps its state), the gear lever returns to D
// and the refuel offer opens; 2 s later the markers count the bus again.

#include "platform/ui/Widgets.h"
#include "stations/ParkingBay.h"

namespace kerbside {

class ParkingControllerPump : public ParkingBay {
    KB_COMPONENT(ParkingControllerPump)
public:
    kb::Handle<kb::Scrollbar> sBar;          ///< the gear lever, set to D on completion
    kb::Handle<kb::GameObject> fuelFilling;  ///< the refuel offer dialog

    /// Opens the refuel offer, then re-arms the markers 2 s later (a timed sequence).
    void EnableTriggers();

    const kb::OperationTable& operations() const override;

protected:
    void completionTail() override;

private:
    kb::Sequence offerFuelThenRearm();
};

}  // namespace kerbside
