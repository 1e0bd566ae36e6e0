/*
 * Answers the buttons of the refuel offer. Start-up caches the coin balance and finds the tank and
 * pump cameras where the scene has not set them. Yes compares the cached balance with the price
 * and either fills and charges or shows the refusal message; both Yes and No then switch the pump
 * cameras off and call the level controller.
 */
#include "stations/FuelFillConsent.h"

#include "app/PreferenceKeys.h"
#include "level/GameplayController.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "stations/FuelConsumption.h"
#include "stations/ParkingControllerPump.h"

namespace kerbside {

namespace {
void setConsentActive(const kb::Handle<kb::GameObject>& o, bool on) {
    // An unset or vanished object is skipped, so a missing dialog does not stop a purchase.
    if (auto* g = o.get()) g->setActive(on);
}
}  // namespace

const kb::OperationTable& FuelFillConsent::operations() const {
    static const auto table = kb::OperationTable::of<FuelFillConsent>({
        {"yesFuelFill", &FuelFillConsent::yesFuelFill},
        {"NoFuelFill", &FuelFillConsent::NoFuelFill},
        {"OkClick", &FuelFillConsent::OkClick},
        {"NoOkClick", &FuelFillConsent::NoOkClick},
    });
    return table;
}

void FuelFillConsent::onStart() {
    ruppee = runtime().store().getInt(keys::TotalCoins);
    if (!fuel) fuel = runtime().findObjectOfType<FuelConsumption>();
    // A list filled in beforehand is kept as it is; the search runs only for an empty one.
    if (PumpCameras.empty())
        for (auto* pump : runtime().findObjectsOfType<ParkingControllerPump>()) PumpCameras.push_back(pump->ParkingCamera);
}

// The pumps' own cameras, by reference: a puncture close-up in the same level
// carries the same tag and must not be taken for one.
void FuelFillConsent::pumpCameraOff() {
    for (const auto& cam : PumpCameras) setConsentActive(cam, false);
}

void FuelFillConsent::yesFuelFill() {
    if (ruppee < kPrice) {
        setConsentActive(FuelFillConsentScreen, false);
        setConsentActive(noController, true);
    } else {
        if (auto* gauge = FuelImage.get()) gauge->setFillAmount(1.f);
        if (auto* tank = fuel.get()) tank->FillTank();  // 50 coins buy fuel, not a picture of it
        setConsentActive(FuelFillConsentScreen, false);
        auto& store = runtime().store();
        store.setInt(keys::TotalCoins, store.getInt(keys::TotalCoins) - kPrice);
        // Refreshed for the next offer: 120 coins become 70, then 20, and a third Yes is refused.
        ruppee = store.getInt(keys::TotalCoins);
        setConsentActive(yesController, true);
    }
    // Reached from both branches, so a driver short of coins leaves the pump view just as a buyer
    // does.
    pumpCameraOff();
    if (auto* gp = gPcontroller.get()) gp->Passengers_Boarded();
}

void FuelFillConsent::NoFuelFill() {
    setConsentActive(FuelFillConsentScreen, false);
    pumpCameraOff();
    if (auto* gp = gPcontroller.get()) gp->Passengers_Boarded();
}

void FuelFillConsent::OkClick() {
    setConsentActive(yesController, false);
    pumpCameraOff();
}

void FuelFillConsent::NoOkClick() { setConsentActive(noController, false); }

}  // namespace kerbside
