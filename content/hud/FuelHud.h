#pragma once
// The fuel and station parts of the gameplay interface: the fuel gauge, its
// number and the low-fuel warning line on the driving screen (tagged
// "FuelImage", "FuelText", "FuelShortText"), the pump's refuel offer with
// its two messages, and a holder for the puncture dialogs. wireStations then
// joins the level content's pumps, service stations and puncture zones to
// these and to the gameplay controller.

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Button;
class Image;
class Runtime;
class Scrollbar;
class Text;
class Transform;
}  // namespace kb

namespace kerbside {
class GameplayController;
}

namespace content {

struct FuelHud {
    kb::Handle<kb::Image> gauge;
    kb::Handle<kb::Text> number;
    kb::Handle<kb::Text> warning;
    kb::Handle<kb::GameObject> pumpDialog;  ///< the refuel offer
    kb::Handle<kb::Button> pumpYes;
    kb::Handle<kb::Button> pumpNo;
    kb::Handle<kb::GameObject> boughtMessage;
    kb::Handle<kb::Button> boughtOk;
    kb::Handle<kb::GameObject> noCoinsMessage;
    kb::Handle<kb::Button> noCoinsOk;
    kb::Handle<kb::GameObject> stationDialogs;  ///< holds the offer and the puncture dialogs
};

/// The gauge goes on the driving screen; the dialogs under the interface root.
FuelHud buildFuelHud(kb::Runtime& rt, kb::Transform& drivingScreen, kb::Transform& root);

/// Joins every pump, service station and puncture zone of the built levels
/// to the interface and the controller: the gear lever, the refuel offer (one
/// FuelFillConsent), a puncture dialog per zone, the worker's controller.
void wireStations(kb::Runtime& rt, const FuelHud& hud, kerbside::GameplayController& gc, kb::Scrollbar& gearLever);

}  // namespace content
