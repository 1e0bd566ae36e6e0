/*
 * Builds the panel where the player types a number plate. The shared item panel supplies the frame
 * and buttons; here its buy button is switched off and its select button becomes SAVE. Ending the
 * edit and pressing SAVE both call the controller's OnEndEdit_NoPlate, while back goes to the
 * vehicles controller instead.
 */
#include "content/garage/PlatePanel.h"

#include <string>

#include "content/garage/GarageItemPanel.h"
#include "garage/VehiclePatternController.h"
#include "garage/VehiclesController.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content {

using ui::Place;

void buildPlatePanel(kb::Runtime& rt, kb::Transform& g, kerbside::VehiclesController& vehicles,
                     kerbside::VehiclePatternController& looks) {
    ItemPanel p = itemPanel(rt, g, "PlatePanel", "NUMBER PLATE");
    // A plate has no price, so there is nothing to buy.
    p.buy->setActive(false);
    // The field looks like the plate itself: dark letters on white, in a dark rim.
    kb::GameObject& rim = ui::panel(rt, *p.row, "PlateRim", Place::at(ui::kLeft, {0, 10}, {440, 96}), kb::Color::rgb8(18, 18, 20));
    rim.getComponent<kb::Image>()->raycastTarget = false;
    // Centred in the 440 by 96 rim, the 426 by 82 field leaves a border of 7 on every side.
    kb::GameObject& go = ui::panel(rt, rim.transform(), kPlateField, Place::at(ui::kCentre, {0, 0}, {426, 82}),
                                   kb::Color::rgb8(240, 240, 236));
    auto& field = go.addComponent<kb::InputField>();
    field.targetGraphic = go.getComponent<kb::Image>();
    // The hint below is built from the same constant, so the limit and the text shown agree.
    field.characterLimit = kerbside::VehiclePatternController::MaxPlateCharacters;
    kb::Text& text = ui::label(rt, go.transform(), "Text", Place::at(ui::kCentre, {0, 0}, {400, 82}), "", 48,
                               kb::Color::rgb8(18, 18, 20));
    text.bold = true;
    text.wrap = false;
    kb::Text& hint = ui::label(rt, go.transform(), "Placeholder", Place::at(ui::kCentre, {0, 0}, {400, 82}),
                               "Type a plate", 30, kb::Color(0.1f, 0.12f, 0.16f, 0.45f));
    hint.wrap = false;
    field.textComponent = text;
    field.placeholder = hint;
    // The listener holds a handle, not a reference, so it does nothing once the controller is
    // gone. It ignores the string passed in, as the controller is given the field itself just
    // below.
    field.onEndEdit.addListener([h = kb::Handle<kerbside::VehiclePatternController>(looks)](const std::string&) {
        if (auto* c = h.get()) c->OnEndEdit_NoPlate();
    });
    looks.NumberPlate = field;
    leftText(rt, p.panel->transform(), "PlateHint", Place::at(ui::kTopLeft, {270, -8}, {400, 40}),
             "Every bus carries it, up to " + std::to_string(kerbside::VehiclePatternController::MaxPlateCharacters) +
                 " characters",
             18, kb::Color(1, 1, 1, 0.7f));
    kb::Text* caption = nullptr;
    // The caption is looked up by name; without it the button keeps its usual label and still
    // saves.
    if (kb::Transform* c = p.select->transform().find("Caption")) caption = c->gameObject().getComponent<kb::Text>();
    if (caption) caption->text = "SAVE";
    ui::onClick(*p.select->getComponent<kb::Button>(), looks, "OnEndEdit_NoPlate");
    // The argument must match the slot the panel takes in Menus below.
    ui::onClick(*p.back->getComponent<kb::Button>(), vehicles, "CloseMenu", kb::Arg(4));
    vehicles.Menus[4] = *p.panel;
}

}  // namespace content
