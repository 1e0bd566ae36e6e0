/*
 * Builds the garage panel for choosing a livery. It makes a priced button for each catalogue
 * pattern, paints the pattern on it, and binds the clicks to the pattern controller by method
 * name. The controller also receives the buttons, and the vehicles controller receives the panel
 * as a menu.
 */
#include "content/garage/LiveryPanel.h"

#include <memory>

#include "content/garage/BusLivery.h"
#include "content/garage/GarageItemPanel.h"
#include "garage/VehicleLockController.h"
#include "garage/VehiclePatternController.h"
#include "garage/VehiclesController.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"

namespace content {

void buildLiveryPanel(kb::Runtime& rt, kb::Transform& g, kerbside::VehiclesController& vehicles,
                      kerbside::VehiclePatternController& looks, const GarageCatalogue& garage) {
    ItemPanel p = itemPanel(rt, g, "LiveryPanel", "LIVERY");
    const kb::Color ground = kb::Color::rgb8(70, 110, 170), accent = kb::Color::rgb8(245, 245, 245);
    for (size_t i = 0; i < garage.patterns.items.size(); ++i) {
        const PatternItem& item = garage.patterns.items[i];
        auto& lock = itemButton(rt, p, static_cast<int>(i), item.name, ground, garage.patterns.prefix, item.price, looks,
                                "SetSkinDesign");
        // The button shows its pattern in white over a plain blue body.
        if (auto* face = lock.gameObject().getComponent<kb::Image>()) {
            auto sprite = std::make_shared<kb::Sprite>();
            sprite->name = "Livery " + item.name;
            // The blue ground and white accent are fixed preview colours, so the button does not
            // follow the bus's own paint.
            sprite->texture = kb::textures::livery(liveryTexture(item.kind), ground, accent, 64);
            face->sprite = sprite;
            // The button was made in the ground colour; the texture now holds that blue itself, so
            // the image colour goes to white.
            face->color = kb::Color::white();
        }
        // Added in catalogue order, so entry i here is pattern i.
        looks.Patterns_Button.push_back(lock.gameObject());
    }
    // Bound by name: renaming one of these controller methods means changing the string too.
    ui::onClick(*p.buy->getComponent<kb::Button>(), looks, "Buy");
    ui::onClick(*p.select->getComponent<kb::Button>(), looks, "SelectPattern");
    ui::onClick(*p.back->getComponent<kb::Button>(), looks, "BackFromSkinDesigns");
    looks.BuyBtn = *p.buy;
    looks.SelectBtn = *p.select;
    vehicles.Menus[0] = *p.panel;
}

}  // namespace content
