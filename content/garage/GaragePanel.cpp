/*
 * Builds the garage's user interface under the menu canvas and hands its parts to
 * VehiclesController, which the buttons call by operation name. The showroom must exist first,
 * because its controllers and camera are used without a check. Menu panels are matched to their
 * entry buttons by index alone, so the entry names, the size of Menus and the slot each panel
 * fills have to agree. Siblings are added from back to front: the drag surface first, the bars and
 * panels over it, and the dialog last. The finished panel is left inactive and given to the menu
 * handler.
 */
#include "content/garage/GaragePanel.h"

#include <string>

#include "app/CoinsDiamondsDisplayCount.h"
#include "app/EnableWhenShown.h"
#include "content/garage/GarageDragArea.h"
#include "content/garage/GarageItemPanel.h"
#include "content/garage/LiveryPanel.h"
#include "content/garage/PlatePanel.h"
#include "content/garage/SeatPanel.h"
#include "content/garage/ShownBusCaption.h"
#include "content/garage/WheelPanel.h"
#include "content/hud/MenuWidgets.h"
#include "content/scenes/StateSelectionMenu.h"
#include "garage/RG_RotateAround.h"
#include "garage/VehicleLockController.h"
#include "garage/VehiclesColorController.h"
#include "garage/VehiclesController.h"
#include "menus/MainMenuSceneHandler.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content {

namespace {

using ui::Place;

const kb::Color kBar = kGarageBar;
const kb::Color kPanelLockRed = kb::Color::rgb8(200, 60, 50);

// One button per paint, in catalogue order. The index a button passes to SetColor therefore
// matches VehicleColors, which buildShowroom fills from the same list.
void buildPaintPanel(kb::Runtime& rt, kb::Transform& g, kerbside::VehiclesController& vehicles,
                     kerbside::VehiclesColorController& paint, const GarageCatalogue& garage) {
    ItemPanel p = itemPanel(rt, g, "PaintPanel", "PAINT");
    for (size_t i = 0; i < garage.colors.items.size(); ++i) {
        const PaintItem& c = garage.colors.items[i];
        auto& lock = itemButton(rt, p, static_cast<int>(i), c.name, c.color, garage.colors.prefix, c.price, paint, "SetColor");
        paint.colorButtons.push_back(lock.gameObject());
    }
    // itemPanel leaves these buttons without an action, so each panel binds them to its own
    // controller.
    ui::onClick(*p.buy->getComponent<kb::Button>(), paint, "Buy");
    ui::onClick(*p.select->getComponent<kb::Button>(), paint, "Select");
    ui::onClick(*p.back->getComponent<kb::Button>(), paint, "Back");
    // Slot 2 is the position of "PAINT" among the entries in buildGaragePanel. Menus must already
    // have its five slots, as this writes by index and does not grow the list.
    vehicles.Menus[2] = *p.panel;
}

// One row of the specifications: a label and a bar on a scale from 0 to 10. The 5 is just a
// starting value until the controller sets the shown bus's figure. `y` counts from the top of the
// parent, so lower rows have more negative values.
kb::Slider& statBar(kb::Runtime& rt, kb::Transform& parent, const std::string& name, float y, const std::string& caption) {
    leftText(rt, parent, name + "Label", Place::at(ui::kTopLeft, {16, y}, {120, 30}), caption, 22, kb::Color(1, 1, 1, 0.8f));
    kb::Slider& s = ui::slider(rt, parent, name, Place::at(ui::kTopLeft, {130, y - 4}, {150, 18}), 0.f, 10.f, 5.f);
    s.interactable = false;  // display values: the player reads them, never sets them
    // The handle is checked first because a slider may have none.
    if (s.handleRect) s.handleRect->gameObject().setActive(false);  // so a bar, not a knob to drag
    return s;
}

}  // namespace

kb::GameObject& buildGaragePanel(kb::Runtime& rt, kb::Transform& c, kerbside::MainMenuSceneHandler& handler,
                                 const Showroom& showroom, const std::vector<BusSpec>& buses, const GarageCatalogue& garage) {
    // The showroom's handles are dereferenced unchecked, so buildShowroom must have run and its
    // objects must still be alive.
    kerbside::VehiclesController& vehicles = *showroom.vehicles;
    kerbside::VehiclesColorController& paint = *showroom.paint;
    // Copied at this moment, so the handler needs its sounds set before this call; the same goes
    // for BlackOut further down.
    vehicles.sounds = handler.sounds;
    // The orbit component is one that buildShowroom puts on its camera. The drag surface below
    // gets the same one.
    vehicles.Cam = *showroom.camera->getComponent<kerbside::RG_RotateAround>();
    // One slot per customisation entry, made before the panel builders run because they fill their
    // slot by index.
    vehicles.Menus.resize(5);

    kb::GameObject& garagePanel = ui::rect(rt, c, "VehicleSelection", Place::stretch());
    kb::Transform& g = garagePanel.transform();
    // The showroom camera runs while the garage shows (the main menu's panel turns it off again).
    garagePanel.addComponent<kerbside::EnableWhenShown>().ToEnable.push_back(showroom.camera);

    // Behind everything: the surface whose drags turn the camera.
    kb::GameObject& drag = ui::panel(rt, g, "DragArea", Place::stretch(), kb::Color(0, 0, 0, 0));
    drag.addComponent<GarageDragArea>().orbit = vehicles.Cam;

    // Top bar: title, the shown bus, coins.
    kb::GameObject& top = ui::panel(rt, g, "TopBar", Place::at(ui::kTop, {0, 0}, {1280, 96}), kBar);
    kb::Transform& tb = top.transform();
    leftText(rt, tb, "Title", Place::at(ui::kLeft, {24, 0}, {260, 60}), "GARAGE", 46, ui::kMenuGold).bold = true;
    auto& caption = top.addComponent<ShownBusCaption>();
    caption.garage = vehicles;
    // Must follow the order of vehicles.Vehicles, which holds as long as `buses` is the list the
    // showroom was built from.
    for (const BusSpec& b : buses) caption.busNames.push_back(b.name);
    // The test for an empty list is needed because front() on an empty vector is undefined.
    kb::Text& busName = ui::label(rt, tb, "BusName", Place::at(ui::kCentre, {0, 10}, {600, 50}), buses.empty() ? "" : buses.front().name, 40);
    busName.bold = true;
    caption.name = busName;
    caption.place = ui::label(rt, tb, "BusPlace", Place::at(ui::kCentre, {0, -28}, {600, 28}), "", 20, kb::Color(1, 1, 1, 0.7f));
    kb::GameObject& coins = ui::panel(rt, tb, "Coins", Place::at(ui::kRight, {-20, 0}, {220, 56}), kb::Color(0, 0, 0, 0.5f));
    coins.addComponent<kerbside::CoinsDiamondsDisplayCount>().CoinsCountDisplay =
        ui::label(rt, coins.transform(), "CoinsText", Place::stretch(), "0", 30, ui::kMenuGold);
    ui::icon(rt, coins.transform(), "CoinIcon", Place::at(ui::kRight, {-10, 0}, {36, 36}), kb::textures::Icon::Coin, ui::kMenuGold);

    // The main button bar: stats, browsing, select or buy, customisation entry.
    kb::GameObject& bar = ui::rect(rt, g, "CarMenu", Place::stretch());
    kb::Transform& b = bar.transform();
    // The top bar and the customisation panels are siblings of this object, not children, so
    // hiding it leaves the title and the coins in view.
    vehicles.CarMenu = bar;
    kb::GameObject& stats = ui::panel(rt, b, "Stats", Place::at(ui::kTopLeft, {20, -116}, {300, 150}), kBar);
    leftText(rt, stats.transform(), "StatsTitle", Place::at(ui::kTopLeft, {16, -6}, {260, 30}), "SPECIFICATIONS", 20, ui::kMenuGold);
    vehicles.SpeedPower = statBar(rt, stats.transform(), "SpeedPower", -44, "Speed");
    vehicles.BrakesPower = statBar(rt, stats.transform(), "BrakesPower", -80, "Brakes");
    vehicles.HandlingPower = statBar(rt, stats.transform(), "HandlingPower", -116, "Handling");

    kb::Button& prev = ui::button(rt, b, garagepanel::Previous, Place::at(ui::kLeft, {30, -20}, {90, 120}), "<", ui::kMenuBlue);
    ui::onClick(prev, vehicles, "PreviousVehicle");
    vehicles.PrevBtn = prev.gameObject();
    kb::Button& next = ui::button(rt, b, garagepanel::Next, Place::at(ui::kRight, {-30, -20}, {90, 120}), ">", ui::kMenuBlue);
    ui::onClick(next, vehicles, "NextVehicle");
    vehicles.NextBtn = next.gameObject();

    kb::GameObject& lockIcon = ui::panel(rt, b, "LockIcon", Place::at(ui::kBottom, {-120, 130}, {240, 44}), kPanelLockRed);
    lockIcon.getComponent<kb::Image>()->raycastTarget = false;
    ui::label(rt, lockIcon.transform(), "Caption", Place::stretch(), "LOCKED", 26).bold = true;
    vehicles.LockIcon = lockIcon;
    // Buy and Select fill the same rectangle and both call SelectOrBuy. What happens is decided by
    // the controller from the bus's state, not by which button was pressed, and only one of the
    // two should show.
    kb::Button& buy = ui::button(rt, b, garagepanel::Buy, Place::at(ui::kBottom, {-120, 36}, {380, 80}), "", ui::kMenuGold);
    vehicles.VehiclePrice = ui::label(rt, buy.transform(), "Caption", Place::stretch(), "Buy", 32);
    ui::onClick(buy, vehicles, "SelectOrBuy");
    vehicles.PurchaseButton = buy.gameObject();
    kb::Button& select = ui::button(rt, b, garagepanel::SelectOrBuy, Place::at(ui::kBottom, {-120, 36}, {380, 80}),
                                    "SELECT & DRIVE", ui::kMenuGreen);
    ui::onClick(select, vehicles, "SelectOrBuy");
    // The second action on the same click, added after SelectOrBuy. The canvas needs its
    // StateSelectionMenu before this function runs, otherwise the button selects the bus and goes
    // no further.
    if (auto* states = c.gameObject().getComponent<StateSelectionMenu>())
        ui::onClick(select, *states, "OpenStates");  // then the stored region is chosen
    vehicles.SelectButton = select.gameObject();

    // The customisation entry, only for an owned bus.
    kb::GameObject& personalise =
        ui::panel(rt, b, garagepanel::Customise, Place::at(ui::kBottomRight, {-20, 20}, {220, 112}), kBar);
    leftText(rt, personalise.transform(), "Title", Place::at(ui::kTopLeft, {12, -4}, {300, 30}), "CUSTOMISE", 20, ui::kMenuGold);
    // By menu index: the button of entry i opens panel i.
    const char* entries[] = {"LIVERY", "WHEELS", "PAINT", "SEATS", "PLATE"};
    // Replaces the width of 220 given above with 16 + 5 * 106 = 546. The buttons are 100 wide with
    // gaps of 6 and start at 10, so the last one ends at 534 and leaves 12 on the right.
    personalise.getComponent<kb::RectTransform>()->sizeDelta = {16.f + 106.f * 5.f, 112.f};
    float x = 10.f;
    // The 5 here, the one in the width above and the size of Menus go together; a sixth entry
    // needs all three raised.
    for (int i = 0; i < 5; ++i) {
        kb::Button& e = ui::button(rt, personalise.transform(), std::string("Open") + entries[i],
                                   Place::at(ui::kBottomLeft, {x, 10}, {100, 56}), entries[i], ui::kMenuBlue);
        x += 106.f;
        ui::onClick(e, vehicles, "OpenMenu", kb::Arg(i));
        if (kb::Transform* t = e.transform().find("Caption")) t->gameObject().getComponent<kb::Text>()->fontSize = 19;
    }
    vehicles.VehiclePersonalizeMenu = personalise;

    kb::Button& back = ui::button(rt, b, "GarageBackButton", Place::at(ui::kBottomLeft, {20, 20}, {160, 60}), "BACK", ui::kMenuGrey);
    ui::onClick(back, handler, "BackToMainMenu");

    // The customisation panels, by menu index.
    buildLiveryPanel(rt, g, vehicles, *showroom.looks, garage);
    buildWheelPanel(rt, g, showroom, garage);
    buildPaintPanel(rt, g, vehicles, paint, garage);
    buildSeatPanel(rt, g, vehicles, *showroom.looks, garage);
    buildPlatePanel(rt, g, vehicles, *showroom.looks);

    // The shared not-enough-coins dialog.
    kb::GameObject* shade = nullptr;
    // The returned box holds the content, while the shade comes back through the last argument. It
    // is the shade that is hidden and given to the controller, so the dialog is switched through
    // it.
    kb::GameObject& box = ui::modal(rt, g, garagepanel::NotEnoughCoins, {560, 260}, &shade);
    ui::label(rt, box.transform(), "Message", Place::at(ui::kTop, {0, -40}, {520, 100}),
              "Not enough coins.\nDrive a few routes and come back!", 30);
    kb::Button& ok = ui::button(rt, box.transform(), "OkButton", Place::at(ui::kBottom, {0, 30}, {200, 64}), "OK", ui::kMenuGreen);
    ui::onClick(ok, vehicles, "Ok_NotEnoughCoins");
    ui::navigable(*shade, 3);
    shade->setActive(false);
    vehicles.NotEnoughCoinsDialog = *shade;
    vehicles.BlackOut = handler.BlackOut;

    ui::navigable(garagePanel);
    // Switched off only once everything is in place; the handler shows it later through
    // VehicleSelection.
    garagePanel.setActive(false);
    handler.VehicleSelection = garagePanel;
    return garagePanel;
}

}  // namespace content
