#pragma once
// The bus templates of the gameplay scene, one per bus of the catalogue: a
// driven rigid body with its wheels, a body collider tagged "Player", the
// "Viper" wipers, the cockpit parts, seat markers and doors.

#include <functional>
#include <string>
#include <vector>

#include "content/buses/BusCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Runtime;
}

namespace content {

/// The parts of a built bus that other builders reach for.
struct BusParts {
    kb::Handle<kb::GameObject> root;
    kb::Handle<kb::GameObject> viper;  ///< holds the two wiper animators
    std::vector<kb::Handle<kb::GameObject>> seats;
    std::vector<kb::Handle<kb::GameObject>> doors;  ///< each carries a door animator ("DoorOpen", "DoorClose")
    kb::Handle<kb::GameObject> seatedPassengers;    ///< figures shown once everyone is aboard
};

/// The template name of bus index i.
std::string busTemplateName(int index);

/// Builds one bus at the origin, facing +z.
BusParts buildBus(kb::Runtime& rt, const BusSpec& spec);

/// Dresses a freshly built bus of a template (its index, its spec), e.g. with the garage's looks.
using BusDresser = std::function<void(kb::Runtime&, kb::GameObject&, int, const BusSpec&)>;

/// Registers one template per bus, in catalogue order, and returns their names.
std::vector<std::string> registerBusTemplates(kb::Runtime& rt, const std::vector<BusSpec>& buses,
                                              BusDresser dress = {});

}  // namespace content
