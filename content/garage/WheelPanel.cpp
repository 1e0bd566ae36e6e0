/*
 * Connects a wheel selection component to a panel of item buttons built from the tyre catalogue.
 * The component is added first, because each item button takes it as the target of its click. The
 * loop then fills the component's two lists, and the finished panel is stored as menu 1 of the
 * vehicles controller.
 */
#include "content/garage/WheelPanel.h"

#include "content/garage/GarageItemPanel.h"
#include "content/garage/OrbitCloseUp.h"
#include "content/garage/TyreIcon.h"
#include "content/garage/TyreModels.h"
#include "content/hud/MenuWidgets.h"
#include "garage/VehicleLockController.h"
#include "garage/VehiclesController.h"
#include "garage/WheelSelectionManager.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Widgets.h"

namespace content {

using ui::Place;

void buildWheelPanel(kb::Runtime& rt, kb::Transform& g, const Showroom& showroom, const GarageCatalogue& garage) {
    kerbside::VehiclesController& vehicles = *showroom.vehicles;
    // On the showroom root, active from the start: it fits the stored bus's tyres when the garage opens.
    auto& wheels = showroom.root->addComponent<kerbside::WheelSelectionManager>();
    wheels.selectedVehicle = vehicles;
    ItemPanel p = itemPanel(rt, g, "WheelsPanel", "WHEELS");
    for (size_t i = 0; i < garage.tyres.items.size(); ++i) {
        const TyreItem& t = garage.tyres.items[i];
        auto& lock = itemButton(rt, p, static_cast<int>(i), t.name, kb::Color::rgb8(44, 50, 62), garage.tyres.prefix,
                                t.price, wheels, "WheelSelectionButtonPressed");
        ui::picture(rt, lock.transform(), "Rim", Place::at(ui::kTop, {0, -24}, {52, 52}), tyreIcon(t))
            .transform().setSiblingIndex(0);  // under the lock tag and the highlight
        // Both lists grow in the same pass, so index i means the same tyre in the buttons, the
        // template names and the catalogue. Skipping a tyre in one list alone would pair every
        // later button with the wrong model.
        wheels.WheelButtons.push_back(lock.gameObject());
        wheels.Wheels.push_back(tyreTemplateName(static_cast<int>(i)));
    }
    // Operations are bound by name, so the compiler does not catch a misspelt one.
    ui::onClick(*p.buy->getComponent<kb::Button>(), wheels, "Buy");
    ui::onClick(*p.select->getComponent<kb::Button>(), wheels, "Select");
    ui::onClick(*p.back->getComponent<kb::Button>(), wheels, "BackFromWheelSelection");
    p.panel->addComponent<OrbitCloseUp>().orbit = vehicles.Cam;
    vehicles.Menus[1] = *p.panel;
}

}  // namespace content
