/*
 * Builds the fuel gauge and the station dialogs, then connects them to the stations of the levels.
 * buildFuelHud only creates objects and returns handles to them; wireStations takes those handles
 * and gives them to the controller, the pumps, the service stations and the puncture zones.
 * Dialogs are created inactive, and showing them is left to the components that receive them. The
 * puncture dialogs are added to the same holder during wiring, because there is one for each zone
 * found.
 */
#include "content/hud/FuelHud.h"

#include <string>

#include "content/hud/HudPalette.h"
#include "content/hud/UiKit.h"
#include "level/GameplayController.h"
#include "level/HideSceneObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "stations/FuelFillConsent.h"
#include "stations/ParkingControllerPump.h"
#include "stations/ParkingControllerService.h"
#include "stations/ServiceCamOff.h"
#include "stations/agentMove.h"
#include "stations/typrPunctureScript.h"

namespace content {

namespace {

using ui::Place;

const kb::Color kFuelShade = kb::Color(0.f, 0.f, 0.f, 0.45f);

// The root is what gets shown or hidden; the box is the parent for buttons. Both are plain
// pointers that own nothing.
struct Dialog {
    kb::GameObject* root;
    kb::Transform* box;
};

// Makes a full-screen shade with a titled box on it and leaves it hidden. The body text gets what
// the title and button rows leave: a 560 by 280 box gives it 500 by 110.
Dialog dialog(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const std::string& title,
              const std::string& body, kb::Vec2 size, const kb::Color& titleColour,
              const Place& where = Place::at(ui::kCentre, {0, 0}, {0, 0})) {
    kb::GameObject& shade = ui::panel(rt, parent, name, Place::stretch(), kFuelShade);
    // Only the anchor and offset of the given place count; its size is replaced, which is why
    // callers pass zeros.
    Place at = where;
    at.size = size;
    kb::GameObject& box = ui::panel(rt, shade.transform(), "Box", at, hud::kDialog);
    ui::label(rt, box.transform(), "Title", Place::at(ui::kTop, {0, -18}, {size.x - 40, 50}), title, 36, titleColour).bold = true;
    ui::label(rt, box.transform(), "Body", Place::at(ui::kCentre, {0, 10}, {size.x - 60, size.y - 170}), body, 26);
    shade.setActive(false);
    return {&shade, &box.transform()};
}

}  // namespace

FuelHud buildFuelHud(kb::Runtime& rt, kb::Transform& drivingScreen, kb::Transform& root) {
    FuelHud hud;
    // Gauge: a fuel pump glyph, a bar filling from the left and the number.
    kb::GameObject& frame = ui::panel(rt, drivingScreen, "FuelGauge", Place::at(ui::kTopLeft, {112, -16}, {260, 60}), hud::kPanel);
    ui::label(rt, frame.transform(), "FuelLabel", Place::at(ui::kLeft, {8, 0}, {60, 40}), "FUEL", 20, hud::kAmber).bold = true;
    // Across the 260 unit frame the label covers 8 to 68, the bar 70 to 200 and the number 202 to
    // 254, so widening one means moving its neighbours. Track and bar share one rectangle, letting
    // the empty part show through as the bar shrinks.
    ui::panel(rt, frame.transform(), "FuelTrack", Place::at(ui::kLeft, {70, 0}, {130, 22}), kb::Color(1, 1, 1, 0.18f));
    kb::GameObject& bar = ui::panel(rt, frame.transform(), "FuelBar", Place::at(ui::kLeft, {70, 0}, {130, 22}), hud::kGo);
    bar.setTag("FuelImage");
    auto* gauge = bar.getComponent<kb::Image>();
    gauge->type = kb::ImageType::Filled;
    gauge->fillMethod = kb::FillMethod::Horizontal;
    // Starts full to agree with the "100" beside it; a fill of 0.5 would draw 65 of the 130 units.
    gauge->setFillAmount(1.f);
    gauge->raycastTarget = false;
    hud.gauge = gauge;
    kb::Text& number = ui::label(rt, frame.transform(), "FuelText", Place::at(ui::kRight, {-6, 0}, {52, 40}), "100", 24);
    number.gameObject().setTag("FuelText");
    hud.number = number;
    // Sits 10 units under the "Hurry up!" line, which ends 216 units below the top of the same
    // screen, so both can show together.
    kb::Text& warning = ui::label(rt, drivingScreen, "FuelShortText", Place::at(ui::kTop, {0, -226}, {760, 40}), "", 24, hud::kStop);
    warning.bold = true;
    warning.gameObject().setTag("FuelShortText");
    hud.warning = warning;

    // The dialogs of the stations, over the driving screen.
    kb::GameObject& holder = ui::rect(rt, root, "StationDialogs", Place::stretch());
    hud.stationDialogs = holder;
    // Low on the screen: the pump camera shows the bus at the pump above it.
    Dialog offer = dialog(rt, holder.transform(), "FuelFillConsentScreen", "Fuel pump",
                          "Fill the tank for 50 coins?", {560, 280}, hud::kAmber, Place::at(ui::kBottom, {0, 30}, {0, 0}));
    // Lightens the usual shade from 0.45 to 0.15, so the bus stays visible behind the offer.
    offer.root->getComponent<kb::Image>()->color = kb::Color(0, 0, 0, 0.15f);
    hud.pumpDialog = *offer.root;
    hud.pumpYes = ui::button(rt, *offer.box, "FuelYesButton", Place::at(ui::kBottom, {-110, 26}, {190, 64}), "YES", hud::kGo);
    hud.pumpNo = ui::button(rt, *offer.box, "FuelNoButton", Place::at(ui::kBottom, {110, 26}, {190, 64}), "NO", hud::kStop);
    Dialog bought = dialog(rt, holder.transform(), "FuelBought", "Tank filled", "50 coins paid. Drive safely!", {500, 260}, hud::kGo);
    hud.boughtMessage = *bought.root;
    hud.boughtOk = ui::button(rt, *bought.box, "BoughtOkButton", Place::at(ui::kBottom, {0, 22}, {180, 60}), "OK", hud::kGo);
    Dialog poor = dialog(rt, holder.transform(), "FuelNoCoins", "Not enough coins",
                         "Refuelling costs 50 coins.", {500, 260}, hud::kStop);
    hud.noCoinsMessage = *poor.root;
    hud.noCoinsOk = ui::button(rt, *poor.box, "NoCoinsOkButton", Place::at(ui::kBottom, {0, 22}, {180, 60}), "OK", hud::kGo);
    return hud;
}

// Call it once per interface: each call adds another FuelFillConsent and another set of puncture
// dialogs. It has to run before buildFirstLevelHints, which copies the holder's children into its
// list of dialogs; a puncture dialog made afterwards would not hide the hints.
void wireStations(kb::Runtime& rt, const FuelHud& hud, kerbside::GameplayController& gc, kb::Scrollbar& gearLever) {
    gc.FuelImage = hud.gauge;
    gc.FuelShortTxt = hud.warning;
    // The controller has its gauge and warning line by now, so these work even without a dialog
    // holder. Past this point the buttons are used unchecked, as buildFuelHud sets them together
    // with the holder.
    if (!hud.stationDialogs) return;

    auto& consent = hud.stationDialogs->addComponent<kerbside::FuelFillConsent>();
    consent.FuelImage = hud.gauge;
    consent.FuelFillConsentScreen = hud.pumpDialog;
    consent.yesController = hud.boughtMessage;
    consent.noController = hud.noCoinsMessage;
    consent.gPcontroller = gc;
    // Handlers are given by name, so renaming a method of FuelFillConsent means changing the text
    // here too.
    ui::onClick(*hud.pumpYes, consent, "yesFuelFill");
    ui::onClick(*hud.pumpNo, consent, "NoFuelFill");
    ui::onClick(*hud.boughtOk, consent, "OkClick");
    ui::onClick(*hud.noCoinsOk, consent, "NoOkClick");

    // All pumps share the one offer dialog and the one gear lever.
    for (auto* pump : rt.findObjectsOfType<kerbside::ParkingControllerPump>(true)) {
        pump->sBar = gearLever;
        pump->fuelFilling = hud.pumpDialog;
    }
    for (auto* service : rt.findObjectsOfType<kerbside::ParkingControllerService>(true)) {
        service->sBar = gearLever;
        // A station without a worker still has its lever set above; only the walk's controller is
        // skipped.
        if (!service->worker) continue;
        if (auto* walk = service->worker->getComponent<kerbside::agentMove>()) walk->gp = gc;
    }
    for (auto* off : rt.findObjectsOfType<kerbside::ServiceCamOff>(true)) off->gp = gc;

    // One dialog per puncture zone, its OK bound to that zone alone.
    int n = 0;
    for (auto* zone : rt.findObjectsOfType<kerbside::typrPunctureScript>(true)) {
        // Beside the close-up, which keeps the wheel in the middle of the screen.
        Dialog d = dialog(rt, hud.stationDialogs->transform(), "TyreDialog" + std::to_string(n++), "Flat tyre!",
                          "A tyre has burst. Drive carefully to the service station to have it mended.", {420, 300},
                          hud::kStop, Place::at(ui::kRight, {-24, 0}, {0, 0}));
        d.root->getComponent<kb::Image>()->color = kb::Color(0, 0, 0, 0.15f);
        kb::Button& ok = ui::button(rt, *d.box, "TyreOkButton", Place::at(ui::kBottom, {0, 24}, {200, 64}), "OK", hud::kGo);
        // Sits on the dialog's own root, so each OK button works on its own dialog as well as
        // telling its zone.
        auto& hide = d.root->addComponent<kerbside::HideSceneObject>();
        ui::onClick(ok, *zone, "OkPressed");
        ui::onClick(ok, hide, "HideObject");
        zone->tyreDialog = *d.root;
    }
}

}  // namespace content
