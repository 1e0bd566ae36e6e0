#pragma once
// The garage's looks on a level's bus template: the livery objects and the
// PlayerVehicleSettings that shows the stored pattern, paint, seat fabric,
// number plate, company name and logo.

#include "content/buses/BusCatalogue.h"
#include "content/garage/GarageCatalogue.h"
#include "platform/render/Texture.h"

namespace kb {
class GameObject;
class Runtime;
}  // namespace kb

namespace content {

/// The seat fabric texture of a garage seat item.
kb::TexturePtr seatTexture(const SeatItem& seat, int index);

void addLevelBusLooks(kb::Runtime& rt, kb::GameObject& bus, const BusSpec& spec, const GarageCatalogue& garage);

}  // namespace content
