/*
 * Prepares a level bus to wear the garage's looks. It puts a settings component on the bus and
 * fills it with livery objects, paint colours, seat textures and badges, plus the body and seat
 * materials they apply to. Lists follow catalogue order, so an item's index is the same in both.
 */
#include "content/garage/LevelBusLooks.h"

#include <algorithm>
#include <iterator>

#include "content/garage/BusBadges.h"
#include "content/garage/BusLivery.h"
#include "garage/PlayerVehicleSettings.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"

namespace content {

kb::TexturePtr seatTexture(const SeatItem& seat, int index) {
    static const char* names[] = {"plain", "tweed", "check", "diamond", "stripe"};
    // The position found here is cast to SeatFabric, so this list must keep that enum's order;
    // "check" gives 2, and an unknown name falls back to 0, "plain".
    const auto at = std::find(std::begin(names), std::end(names), seat.fabric);
    const auto fabric = static_cast<kb::textures::SeatFabric>(at == std::end(names) ? 0 : at - std::begin(names));
    return kb::textures::seatFabric(fabric, seat.base, seat.accent, 64, static_cast<uint32_t>(index + 1));
}

void addLevelBusLooks(kb::Runtime& rt, kb::GameObject& bus, const BusSpec& spec, const GarageCatalogue& garage) {
    auto& looks = bus.addComponent<kerbside::PlayerVehicleSettings>();
    looks.Patterns = addLiveryObjects(rt, bus, spec, garage.patterns.items);
    // A bus without a "Body" child or renderer leaves mat unset, but a renderer found here must
    // hold at least one material.
    if (kb::Transform* body = bus.transform().find("Body"))
        if (auto* r = body->gameObject().getComponent<kb::MeshRenderer>()) looks.mat = r->materials.front();
    for (const PaintItem& c : garage.colors.items) looks.VehicleColors.push_back(c.color);
    if (kb::Transform* seat = bus.transform().find("Seats/Seat0"))
        if (auto* r = seat->gameObject().getComponent<kb::MeshRenderer>()) looks.BusSeatMats.push_back(r->materials.front());
    for (size_t i = 0; i < garage.seats.items.size(); ++i)
        looks.seatMat.push_back(seatTexture(garage.seats.items[i], static_cast<int>(i)));
    const BusBadges badges = addBusBadges(rt, bus, spec);
    looks.NumberPlate = {badges.frontPlate, badges.backPlate};
    looks.CompanyName = badges.companyNames;
    looks.LogoImage = badges.logos;
}

}  // namespace content
