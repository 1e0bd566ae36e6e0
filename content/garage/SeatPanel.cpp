/*
 * Builds the garage panel for choosing a seat fabric. It makes a priced button per catalogue seat,
 * shows the fabric on it, and binds the clicks to the pattern controller by method name. The
 * swatches reuse the controller's seatPatterns, so that list has to be filled before this runs.
 */
#include "content/garage/SeatPanel.h"

#include <memory>

#include "content/garage/GarageItemPanel.h"
#include "garage/VehicleLockController.h"
#include "garage/VehiclePatternController.h"
#include "garage/VehiclesController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"

namespace content {

void buildSeatPanel(kb::Runtime& rt, kb::Transform& g, kerbside::VehiclesController& vehicles,
                    kerbside::VehiclePatternController& looks, const GarageCatalogue& garage) {
    ItemPanel p = itemPanel(rt, g, "SeatsPanel", "SEATS");
    for (size_t i = 0; i < garage.seats.items.size(); ++i) {
        const SeatItem& item = garage.seats.items[i];
        auto& lock = itemButton(rt, p, static_cast<int>(i), item.name, item.base, garage.seats.prefix, item.price, looks,
                                "SelectSeatTexture");
        // The button is a swatch of the fabric itself.
        if (auto* face = lock.gameObject().getComponent<kb::Image>(); face && i < looks.seatPatterns.size()) {
            // A seat with no texture at its index skips this block and keeps the plain base colour
            // it was made with.
            auto sprite = std::make_shared<kb::Sprite>();
            sprite->name = "Seat " + item.name;
            sprite->texture = looks.seatPatterns[i];
            face->sprite = sprite;
            face->color = kb::Color::white();
        }
        // Outside the check above, so a seat without a swatch still takes its place and the
        // indices stay aligned.
        looks.Seat_Buttons.push_back(lock.gameObject());
    }
    ui::onClick(*p.buy->getComponent<kb::Button>(), looks, "Buy_Seat");
    ui::onClick(*p.select->getComponent<kb::Button>(), looks, "SelectSeat");
    ui::onClick(*p.back->getComponent<kb::Button>(), looks, "BackFromSeatTextures");
    vehicles.Menus[3] = *p.panel;
}

}  // namespace content
