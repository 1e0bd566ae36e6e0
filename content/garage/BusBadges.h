#pragma once
// What a bus carries besides its paint: a number plate front and back, and
// the company's name with its logo along both sides. The garage's display
// buses and the level's templates get the same ones.

#include <vector>

#include "content/buses/BusCatalogue.h"
#include "platform/core/Handle.h"

namespace kb {
class GameObject;
class Runtime;
class WorldLabel;
}  // namespace kb

namespace content {

struct BusBadges {
    kb::Handle<kb::WorldLabel> frontPlate;
    kb::Handle<kb::WorldLabel> backPlate;
    std::vector<kb::Handle<kb::WorldLabel>> companyNames;  ///< left side, right side
    std::vector<kb::Handle<kb::WorldLabel>> logos;         ///< left side, right side
};

/// Adds the plates (empty text), name places and logo places (empty) under "Badges".
BusBadges addBusBadges(kb::Runtime& rt, kb::GameObject& bus, const BusSpec& spec);

}  // namespace content
