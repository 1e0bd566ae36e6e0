#pragma once
// What the RESET button did, on screen: a short flash and "Bus lifted and set
// upright" when the bus was reset, or "Stop the bus to reset" when it was
// moving too fast (the reset only lifts a bus slower than 5 km/h).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kb {
class VehicleController;
}
namespace kerbside {
class GameplayController;
}

namespace content {

class ResetNotice : public kb::Component {
    KB_COMPONENT(ResetNotice)
public:
    kb::Handle<kerbside::GameplayController> Controller;  ///< its current bus's resets are shown
    kb::Handle<kb::GameObject> Panel;
    kb::Handle<kb::Text> Label;
    kb::Handle<kb::Image> Flash;  ///< a full-screen veil that fades after a reset
    float ShowSeconds = 1.6f;     ///< real time, so a notice behind a pause still goes
    float FlashSeconds = 0.45f;
    std::string LiftedText = "Bus lifted and set upright";
    std::string TooFastText = "Stop the bus to reset";

    /// Bound to the reset button's click after the game's own reset.
    void Pressed();
    /// What the notice says now ("" while hidden).
    std::string shownText() const;

    const kb::OperationTable& operations() const override;

protected:
    void onUpdate() override;

private:
    kb::VehicleController* vehicle() const;
    int seenResets_ = 0;
    double shownFor_ = -1;  // seconds since shown, < 0 while hidden
};

}  // namespace content
