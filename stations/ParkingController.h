#pragma once
// The bay of a bus stop (pickup or drop): on completion its camera takes
// over, the door button replaces the driving controls, and the bay switches
// itself off, so it completes once.

#include "stations/ParkingBay.h"

namespace kerbside {

class ParkingController : public ParkingBay {
    KB_COMPONENT(ParkingController)
public:
    const kb::OperationTable& operations() const override { return sharedOperations(); }

protected:
    void completionTail() override;
};

}  // namespace kerbside
