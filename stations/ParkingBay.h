#pragma once
// What every parking bay shares: the bay's trigger volume watches the bus,
// the corner markers count its contacts, and with more than three contacts
// and the gear lever in P a 5 s fill runs on game time; when it is full the
// bus is placed on the bay's stop mark for its model and the bay's own tail
// runs (bus stop, fuel pump or service station).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace kerbside {

class GameplayController;
class PerfectParking;

class ParkingBay : public kb::Component {
public:
    // Scene fields shared by the three bays ---------------------------------------
    float value = 0.f;         ///< current fill, 0..maxValue
    bool TimeStarted = false;  ///< the parking timer runs
    float TimeValue = 0.f;     ///< game seconds since the timer started
    float maxValue = 1.f;      ///< full value of the fill
    kb::Handle<GameplayController> gpController;
    /// Stop marks, one per bus model (indexed by the selected bus).
    std::vector<kb::Handle<kb::GameObject>> VehicleStopPosition;
    kb::Handle<kb::GameObject> ParkingCamera;
    std::vector<kb::Handle<PerfectParking>> parking;  ///< the bay's own markers
    int counter = 0;  ///< per-bay count; nothing reads it

    // Operations ------------------------------------------------------------------
    void ResetTimer();
    void StartTimer();
    /// Hides the hint hand 2 s from now (a timed sequence).
    void TurnOffHandIcon();
    /// Switches off every marker's trigger.
    void DisableTriggers();
    /// With the lever out of P: the hint hand on the first level; in P: the timer runs.
    void CheckParkingGear();
    /// The per-frame fill and, when full, the completion.
    void ParkingCheck();

    /// The operations every bay offers.
    static const kb::OperationTable& sharedOperations();

protected:
    void onStart() override;
    void onUpdate() override { ParkingCheck(); }
    void onTriggerStay(kb::Collider& other) override;
    void onTriggerExit(kb::Collider& other) override;

    /// What the bay does after the bus has been placed on its stop mark.
    virtual void completionTail() = 0;
    /// Switches every marker's trigger back on.
    void enableMarkerTriggers();

private:
    kb::GameObject* parkingPanel() const;
    void hidePanel();
    void setEngineButtonAttention(bool on);
    void complete();
};

}  // namespace kerbside
