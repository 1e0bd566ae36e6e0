/*
 * Builds the gift box afresh for a menu while the Timer1 behind it outlives the menu. The widgets
 * come first and their handles are gathered in one Labels value. Then an existing timer is looked
 * for: if there is none, a new one gets the handles field by field, otherwise ShowOn passes them
 * over. The collect button is wired last, when the timer is known.
 */
#include "content/hud/GiftTimerPanel.h"

#include <string>

#include "content/hud/MenuWidgets.h"
#include "content/hud/ShopArt.h"
#include "menus/Timer1.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content {

using kerbside::Timer1;
using ui::Place;

void buildGiftTimerPanel(kb::Runtime& rt, kb::Transform& menu) {
    kb::GameObject& box = ui::panel(rt, menu, "GiftTimerBox", Place::at(ui::kLeft, {20, -40}, {300, 190}), kb::Color(0, 0, 0, 0.5f));
    kb::Transform& b = box.transform();
    ui::label(rt, b, "Title", Place::at(ui::kTop, {0, -8}, {280, 34}), "FREE GIFT", 26, ui::kMenuGold).bold = true;
    Timer1::Labels labels;
    kb::Text& caption = ui::label(rt, b, "NextGiftAfter", Place::at(ui::kTop, {0, -44}, {280, 28}), "Next coins in", 20, kb::Color(1, 1, 1, 0.75f));
    kb::GameObject& remaining = ui::rect(rt, b, "timeRemaining", Place::at(ui::kTop, {0, -72}, {280, 44}));
    kb::Text& time = ui::label(rt, remaining.transform(), "TimerText", Place::stretch(), "", 36);
    time.bold = true;
    labels.NextGiftAfter = caption.gameObject();
    labels.timeRemaining = remaining;
    labels.TimerText = time;
    // The two arrays run in step: index 0 puts "+500" in Coins1, index 2 puts "+1500" in Coins3.
    // These strings are display text only; nothing here credits coins.
    const char* won[] = {"+500", "+1000", "+1500"};
    kb::Handle<kb::GameObject>* slots[] = {&labels.Coins1, &labels.Coins2, &labels.Coins3};
    for (int i = 0; i < 3; ++i) {
        // Over the countdown for a moment, on a backing of its own.
        kb::GameObject& w = ui::panel(rt, b, std::string("Coins") + std::to_string(i + 1), Place::at(ui::kTop, {0, -42}, {290, 76}),
                                      kb::Color::rgb8(28, 32, 40));
        // The backing must not catch pointer input while it lies over the box.
        w.getComponent<kb::Image>()->raycastTarget = false;
        ui::picture(rt, w.transform(), "Coin", Place::at(ui::kLeft, {50, 0}, {40, 40}), art::coin(), ui::kMenuGold);
        ui::label(rt, w.transform(), "Amount", Place::at(ui::kLeft, {100, 0}, {150, 44}), won[i], 34, ui::kMenuGold).bold = true;
        w.setActive(false);
        *slots[i] = w;
    }
    // Takes the same space as the countdown, and neither is hidden here; both go to the timer
    // through labels.
    kb::Text& ready = ui::label(rt, b, "GiftReady", Place::at(ui::kTop, {0, -52}, {280, 56}), "Your coins are ready!\nPress COLLECT.", 22);
    labels.ReadyCaption = ready.gameObject();
    kb::Button& collect = ui::button(rt, b, "CollectGiftButton", Place::at(ui::kBottom, {0, 12}, {220, 56}), "COLLECT", ui::kMenuGreen);

    // Exactly one gift timer: kept across scenes, made by the first menu only.
    Timer1* timer = nullptr;
    // The first timer found is kept; later matches leave the pointer alone.
    for (Timer1* t : rt.findObjectsOfType<Timer1>(true)) timer = timer ? timer : t;
    if (!timer) {
        kb::GameObject& holder = rt.createObject("GiftTimer");
        timer = &holder.addComponent<Timer1>();
        // A handle added to Labels needs its own line here too, or the first menu's timer would
        // start without it.
        timer->timeRemaining = labels.timeRemaining;
        timer->NextGiftAfter = labels.NextGiftAfter;
        timer->Coins1 = labels.Coins1;
        timer->Coins2 = labels.Coins2;
        timer->Coins3 = labels.Coins3;
        timer->TimerText = labels.TimerText;
        timer->ReadyCaption = labels.ReadyCaption;
    } else {
        timer->ShowOn(labels);
    }
    // Collecting goes through the timer by name, so the button never holds a stale one.
    ui::onClick(collect, *timer, "GenerateGifts");
}

}  // namespace content
