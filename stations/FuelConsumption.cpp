/*
 * Drains the tank on repeating timers rather than per frame. Start-up finds the widgets by tag,
 * takes the player's vehicle from the level controller and starts the normal tick, which lowers
 * the amount by speed and redraws number and gauge. The heavy drain is a second timer on the same
 * amount, with the same failure path. The warning is decided each frame from the gauge, not from
 * the amount, so it follows whatever last set the gauge.
 */
#include "stations/FuelConsumption.h"

#include <cmath>

#include "level/GameplayController.h"
#include "level/GameplayScreensHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace kerbside {

namespace {
constexpr double kFirstTick = 0.1;
constexpr double kTickPeriod = 3.0;
constexpr double kHeavyPeriod = 1.0;
// Speed in km/h divided by this is the fuel one reading costs. At 50 km/h a reading takes 0.1, a
// tick with both readings 0.2, so a full tank lasts 500 ticks, or about 25 minutes.
constexpr float kSpeedPerUnit = 500.f;
constexpr float kHeavyDrain = 0.09f;

template <class T>
T* fromTag(kb::Runtime& rt, const char* tag) {
    kb::GameObject* o = rt.findWithTag(tag);
    if (!o) {
        kb::logWarning(std::string("FuelConsumption: no object tagged \"") + tag + "\"");
        return nullptr;
    }
    return o->getComponent<T>();
}
}  // namespace

const kb::OperationTable& FuelConsumption::operations() const {
    static const auto table = kb::OperationTable::of<FuelConsumption>({
        {"StartComsumption", &FuelConsumption::StartComsumption},
        {"StopComsumption", &FuelConsumption::StopComsumption},
        {"FuelComsumption", &FuelConsumption::FuelComsumption},
        {"StartHeavyComsumption", &FuelConsumption::StartHeavyComsumption},
        {"StopHeavyComsumption", &FuelConsumption::StopHeavyComsumption},
        {"HeavyFuelComsumption", &FuelConsumption::HeavyFuelComsumption},
        {"FillTank", &FuelConsumption::FillTank},
    });
    return table;
}

std::string FuelConsumption::formatAmount(float fuel) {
    // Rounding means 0.4 reads "0" while the tank still counts as not empty.
    long rounded = std::lround(fuel);
    return std::to_string(rounded == 0 ? 0L : rounded);  // never "-0"
}

void FuelConsumption::onCreate() { gController = GameplayController::inScene(runtime()); }

void FuelConsumption::onStart() {
    FuelShortTxt = fromTag<kb::Text>(runtime(), "FuelShortText");
    gController = GameplayController::inScene(runtime());
    FuelImage = fromTag<kb::Image>(runtime(), "FuelImage");
    FuelText = fromTag<kb::Text>(runtime(), "FuelText");
    // The player's bus, not whichever vehicle was made first: traffic must
    // never drive the gauge.
    if (gController && gController->currentVehicle)
        Bus = gController->currentVehicle->getComponent<kb::VehicleController>();
    if (auto* text = FuelText.get()) text->text = formatAmount(Fuel);
    StartComsumption();
}

void FuelConsumption::onUpdate() {
    auto* warning = FuelShortTxt.get();
    if (!warning) return;
    // Cleared first, so the line vanishes by itself once the gauge is above the limit.
    warning->text = "";
    if (auto* gauge = FuelImage.get(); gauge && gauge->fillAmount() <= kWarningFill) warning->text = kShortWarning;
}

void FuelConsumption::StartComsumption() { invokeRepeating("FuelComsumption", kFirstTick, kTickPeriod); }
void FuelConsumption::StopComsumption() { cancelInvoke("FuelComsumption"); }

void FuelConsumption::StartHeavyComsumption() {
    invokeRepeating("HeavyFuelComsumption", kFirstTick, kHeavyPeriod);
    kb::logInfo("HeavyConsumption " + gameObject().name());
}
void FuelConsumption::StopHeavyComsumption() { cancelInvoke("HeavyFuelComsumption"); }

float FuelConsumption::speedOf(const kb::VehicleController* v) const { return v ? v->currentSpeedKmh() : 0.f; }

void FuelConsumption::FuelComsumption() {
    // The test comes before the drain. With 0.1 left, a tick costing 0.2 leaves -0.1 and does not
    // fail the level; the next tick, normal or heavy, does.
    if (Fuel > 0) {
        const kb::VehicleController* player = nullptr;
        if (gController && gController->currentVehicle)
            player = gController->currentVehicle->getComponent<kb::VehicleController>();
        Fuel -= speedOf(player) / kSpeedPerUnit;
        Fuel -= speedOf(Bus.get()) / kSpeedPerUnit;
    } else {
        fail();
    }
    showAmount();
    if (auto* gauge = FuelImage.get()) gauge->setFillAmount(Fuel / kFullTank);
}

void FuelConsumption::HeavyFuelComsumption() {
    // Independent of speed, so a standing bus loses it too: 0.27 over one normal period.
    if (Fuel > 0) Fuel -= kHeavyDrain;
    else fail();
    showAmount();  // the gauge waits for the next normal tick
}

void FuelConsumption::FillTank() {
    Fuel = kFullTank;
    showAmount();
    // Set here rather than at the next tick, so the low-fuel line goes on the next update.
    if (auto* gauge = FuelImage.get()) gauge->setFillAmount(1.f);
}

void FuelConsumption::showAmount() {
    if (auto* text = FuelText.get()) text->text = formatAmount(Fuel);
}

void FuelConsumption::fail() {
    // The last drain can leave a negative amount; zero it before the callers redraw.
    Fuel = 0;
    GameplayScreensHandler::LevelDidFailed();
}

}  // namespace kerbside
