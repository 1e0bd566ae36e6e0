#include "content/hud/FirstLevelHintsHud.h"

#include "content/hud/DoorButtonLook.h"
#include "content/hud/FirstLevelHints.h"
#include "content/hud/GameplayHud.h"
#include "content/hud/UiKit.h"
#include "level/GameplayController.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

using ui::Place;

// Hints share the hint hand's look: dark words on amber, readable over any street.
const kb::Color kHintFace = kb::Color::rgb8(240, 180, 40);
const kb::Color kHintWords = kb::Color::rgb8(20, 20, 20);

kb::GameObject& hintPanel(kb::Runtime& rt, kb::Transform& parent, const char* name, const Place& place, const char* words) {
    kb::GameObject& panel = ui::panel(rt, parent, name, place, kHintFace);
    panel.getComponent<kb::Image>()->raycastTarget = false;  // a hint never takes a click meant for the game
    kb::Text& text = ui::label(rt, panel.transform(), "Words", Place::stretch(), words, 26, kHintWords);
    text.bold = true;
    panel.setActive(false);
    return panel;
}

/// Puts the hand just over the lever (above its gear letter), pointing down
/// at it: beside it the dials and pedals leave no room on small screens.
void moveHandToLever(kb::GameObject& hand, kb::GameObject& leverTrack) {
    hand.transform().setParent(&leverTrack.transform(), false);
    if (auto* r = hand.getComponent<kb::RectTransform>()) {
        r->anchorMin = r->anchorMax = r->pivot = ui::kTop;
        r->anchoredPosition = {0.f, 116.f};  // clear of the gear letter over the track
        r->sizeDelta = {290.f, 56.f};  // room for the words and the arrow on one line
    }
    if (auto* image = hand.getComponent<kb::Image>()) image->raycastTarget = false;
    if (kb::Transform* words = hand.transform().find("HandHint")) {
        auto* text = words->gameObject().getComponent<kb::Text>();
        text->text = "Press P to park \u2193";
        text->bold = true;
    }
}

}  // namespace

FirstLevelHints& buildFirstLevelHints(kb::Runtime& rt, GameplayHud& hud, kb::GameObject& leverTrack,
                                      kerbside::GameplayController& gc) {
    if (hud.HandIcon) moveHandToLever(*hud.HandIcon, leverTrack);

    kb::GameObject& corners = hintPanel(rt, hud.GameplayCanvas->transform(), "CornersHint",
                                        Place::at(ui::kTop, {0, -84}, {460, 56}), "Touch all 4 corners of the bay");
    kb::GameObject& drive = hintPanel(rt, hud.GameplayCanvas->transform(), "DriveHint",
                                      Place::at(ui::kTop, {0, -84}, {640, 56}), "Lever to D, then follow the green arrow");
    kb::GameObject& door = hintPanel(rt, hud.DoorOpenButton->transform(), "DoorHint",
                                     Place::at(ui::kTop, {0, 70}, {360, 56}), "Press OPEN DOORS \u2193");

    kb::GameObject& holder = rt.createObject("FirstLevelHints", &hud.canvas->transform());
    auto& hints = holder.addComponent<FirstLevelHints>();
    hints.gpController = gc;
    hints.HandIcon = hud.HandIcon;
    hints.CornersHint = corners;
    hints.DoorHint = door;
    hints.DriveHint = drive;
    hints.DoorButton = kb::Handle<DoorButtonLook>(hud.DoorOpenButton->getComponent<DoorButtonLook>());
    for (const auto& d : {hud.missionSelection, hud.ObjectiveController, hud.PauseScreen, hud.GCScreen, hud.GFScreen,
                          hud.BlackOut, hud.LoadingScreen})
        if (d) hints.Dialogs.push_back(d);
    // The stations' dialogs (the pump's offer, the flat-tyre notices) share one holder.
    if (hud.fuel.stationDialogs)
        for (kb::Transform* d : hud.fuel.stationDialogs->transform().children()) hints.Dialogs.emplace_back(d->gameObject());
    return hints;
}

}  // namespace content
