#include "stations/ParkingBay.h"

#include <string>

#include "app/PreferenceKeys.h"
#include "level/GameplayController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/DashboardInputs.h"
#include "stations/PerfectParking.h"

namespace kerbside {

namespace {

// Fill rate: the fill takes 5 s of game time.
constexpr float kFillPerSecond = 0.2f;
// Contacts the bay needs: more than three.
constexpr int kMinContacts = 3;

kb::Sequence hideHandAfter(kb::Handle<GameplayController> gp, double seconds) {
    co_await kb::waitSeconds(seconds);
    if (gp && gp->HandIcon) gp->HandIcon->setActive(false);
}

void setMarkerTriggers(const std::vector<kb::Handle<PerfectParking>>& markers, bool enabled) {
    for (const auto& m : markers) {
        if (!m) continue;
        for (kb::Collider* c : m->gameObject().getComponents<kb::Collider>()) c->setEnabled(enabled);
        if (!enabled) m->forgetContacts();
    }
}

}  // namespace

const kb::OperationTable& ParkingBay::sharedOperations() {
    static const kb::OperationTable table = kb::OperationTable::of<ParkingBay>({
        {"ResetTimer", &ParkingBay::ResetTimer},
        {"StartTimer", &ParkingBay::StartTimer},
        {"TurnOffHandIcon", &ParkingBay::TurnOffHandIcon},
        {"DisableTriggers", &ParkingBay::DisableTriggers},
        {"CheckParkingGear", &ParkingBay::CheckParkingGear},
        {"ParkingCheck", &ParkingBay::ParkingCheck},
    });
    return table;
}

void ParkingBay::ResetTimer() {
    TimeStarted = false;
    TimeValue = 0;
}

void ParkingBay::StartTimer() { TimeStarted = true; }

// Each call restarts the 2 s: the hand stays up while the bus waits out of P
// and goes 2 s after that last held. (Stacked waits would each hide it 2 s
// after they began, so it would vanish 2 s after the wait began instead.)
void ParkingBay::TurnOffHandIcon() {
    stopSequence("TurnOffHandIcon");
    startSequence("TurnOffHandIcon", hideHandAfter(gpController, 2.0));
}

void ParkingBay::DisableTriggers() { setMarkerTriggers(parking, false); }

void ParkingBay::enableMarkerTriggers() { setMarkerTriggers(parking, true); }

kb::GameObject* ParkingBay::parkingPanel() const {
    if (!gpController || !gpController->Parking) return nullptr;
    kb::Transform* parent = gpController->Parking->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

void ParkingBay::hidePanel() {
    if (kb::GameObject* panel = parkingPanel()) panel->setActive(false);
}

void ParkingBay::setEngineButtonAttention(bool on) {
    if (!gpController || !gpController->EngineStartButton) return;
    if (auto* anim = gpController->EngineStartButton->getComponent<kb::Animator>()) anim->setEnabled(on);
}

void ParkingBay::onStart() {
    gpController = GameplayController::inScene(runtime());
    hidePanel();
}

void ParkingBay::onTriggerStay(kb::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (PerfectParking::counter > kMinContacts) {
        if (kb::GameObject* panel = parkingPanel()) panel->setActive(true);
        // The fill is shared by every bay: until this bay's timer runs it shows
        // nothing filled, not what the last bay left in it.
        if (!TimeStarted && gpController && gpController->Parking)
            if (auto* fill = gpController->Parking->getComponent<kb::Image>()) fill->setFillAmount(0.f);
        setEngineButtonAttention(true);
        CheckParkingGear();
    } else {
        hidePanel();
        setEngineButtonAttention(false);
        TimeStarted = false;
        TimeValue = 0;
    }
}

void ParkingBay::onTriggerExit(kb::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    hidePanel();
    TimeStarted = false;
    TimeValue = 0;
}

void ParkingBay::CheckParkingGear() {
    bool inPark = gpController && gpController->inputs && gpController->inputs->neutralGear();
    if (!inPark) {
        // The first level teaches the lever: the hand stays up while the bus
        // waits in the bay out of P, and goes 2 s after that last held.
        if (runtime().store().getInt(keys::SelectedLevel) == 0) {
            if (gpController && gpController->HandIcon) gpController->HandIcon->setActive(true);
            TurnOffHandIcon();
        }
        return;
    }
    TimeStarted = true;
}

void ParkingBay::ParkingCheck() {
    // Every physics step while the bus is in the bay: verbose, so the console stays readable.
    kb::logVerbose(std::string("Time started ") + (TimeStarted ? "True" : "False"));
    if (!TimeStarted) return;
    if (gpController && gpController->HandIcon) gpController->HandIcon->setActive(false);
    TimeValue += static_cast<float>(runtime().time().deltaTime());
    value = kb::lerp(0.f, maxValue, kFillPerSecond * TimeValue);
    if (gpController && gpController->Parking)
        if (auto* fill = gpController->Parking->getComponent<kb::Image>()) fill->setFillAmount(value);
    if (value < maxValue) return;
    complete();
}

void ParkingBay::complete() {
    hidePanel();
    DisableTriggers();
    PerfectParking::counter = 0;
    TimeStarted = false;
    TimeValue = 0;
    if (gpController && gpController->currentVehicle) {
        kb::GameObject& bus = *gpController->currentVehicle;
        gpController->VehicleOriginalPos = bus.transform().position();
        gpController->VehicleOriginalRot = bus.transform().rotation();
        int index = gpController->selectedVehicle;
        if (index < 0 || index >= static_cast<int>(VehicleStopPosition.size())) {
            kb::logError("parking bay '" + gameObject().name() + "' has no stop mark for bus " +
                         std::to_string(index) + "; using the first");
            index = 0;
        }
        if (index < static_cast<int>(VehicleStopPosition.size()) && VehicleStopPosition[index]) {
            const kb::Transform& mark = VehicleStopPosition[index]->transform();
            bus.transform().setPositionAndRotation(mark.position(), mark.rotation());  // the body is teleported
        }
        // Walkers now go round the bus, and in and out only through its door.
        if (auto* obstacle = bus.getComponent<kb::NavObstacle>()) obstacle->place();
    }
    completionTail();
}

}  // namespace kerbside
