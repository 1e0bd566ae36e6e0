#pragma once
// The bay of the service station: on completion the worker's walk is
// switched on, the driving controls go, the bay camera takes over and the
// gear lever returns to D; 0.3 s later the worker is sent off and the markers
// count the bus again.

#include "platform/ui/Widgets.h"
#include "stations/ParkingBay.h"

namespace kerbside {

class agentMove;

class ParkingControllerService : public ParkingBay {
    KB_COMPONENT(ParkingControllerService)
public:
    kb::Handle<kb::Scrollbar> sBar;     ///< the gear lever, set to D on completion
    kb::Handle<kb::GameObject> worker;  ///< the station worker (carries agentMove)

    /// Sends the worker and re-arms the markers 0.3 s later (a timed sequence).
    void EnableTriggers();

    const kb::OperationTable& operations() const override;

protected:
    void completionTail() override;

private:
    kb::Sequence resetWorkerThenRearm();
    agentMove* workerWalk() const;
};

}  // namespace kerbside
