#pragma once
// The bus's fuel: the amount, its drain while the bus moves (a tick every
// 3 s of game time), the gauge, the number and the low-fuel warning line.
// An empty tank fails the level on the first tick that finds it empty.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Image;
class Text;
class VehicleController;
}  // namespace kb

namespace kerbside {

class GameplayController;

class FuelConsumption : public kb::Component {
    KB_COMPONENT(FuelConsumption)
public:
    /// The warning shown while the gauge reads 0.3 or less.
    static constexpr const char* kShortWarning =
        "Your vehicle is running short of fuel. Please refill. Reach the nearest gas station.";
    static constexpr float kFullTank = 100.f;
    static constexpr float kWarningFill = 0.3f;

    kb::Handle<kb::Text> FuelShortTxt;           ///< tagged "FuelShortText"
    kb::Handle<GameplayController> gController;
    kb::Handle<kb::VehicleController> Bus;       ///< the player's bus
    kb::Handle<kb::Image> FuelImage;             ///< tagged "FuelImage"
    kb::Handle<kb::Text> FuelText;               ///< tagged "FuelText"
    float Fuel = kFullTank;                      ///< 100 fills the gauge

    void StartComsumption();
    void StopComsumption();
    /// One normal drain tick (speed / 500, taken twice).
    void FuelComsumption();
    void StartHeavyComsumption();
    void StopHeavyComsumption();
    /// One heavy drain step (0.09), without a gauge redraw.
    void HeavyFuelComsumption();
    /// A bought refill: the tank full, the number and the gauge with it.
    void FillTank();

    /// The "0" format: the amount rounded to a whole number.
    static std::string formatAmount(float fuel);

    const kb::OperationTable& operations() const override;

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    float speedOf(const kb::VehicleController* v) const;
    void showAmount();
    void fail();
};

}  // namespace kerbside
