/*
 * Lays out a full-screen pick-one-of-three panel around a single RandomCardGiftGenerator component
 * on the panel itself. The cards and the DONE button call that component by method name, and it is
 * given the result text, the button objects and the object to message afterwards. Clicking a card
 * also activates one shared result panel, whichever card was picked. The screen is returned
 * inactive and stored on the screens handler.
 */
#include "content/hud/GiftCardScreen.h"

#include <string>

#include "content/hud/CardFlip.h"
#include "content/hud/MenuWidgets.h"
#include "content/hud/ShopArt.h"
#include "level/GameplayScreensHandler.h"
#include "menus/RandomCardGiftGenerator.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content {

using ui::Place;

kb::GameObject& buildGiftCardScreen(kb::Runtime& rt, kb::Transform& parent, const std::vector<kerbside::RandomCardTier>& tiers,
                                    kerbside::GameplayScreensHandler& screens) {
    kb::GameObject& screen = ui::panel(rt, parent, "RandomCardScreen", Place::stretch(), kb::Color(0, 0, 0, 0.7f));
    kb::Transform& s = screen.transform();
    auto& gifts = screen.addComponent<kerbside::RandomCardGiftGenerator>();
    gifts.Tiers = tiers;
    gifts.ObjectToRecieveMessageAfterGiftRecieve = screens.gameObject();
    // The message name is plain text that the compiler cannot check against a method, so a rename
    // has to be repeated here by hand.
    gifts.Message = "GiftDidGivenNonStatic";
    ui::label(rt, s, "Title", Place::at(ui::kTop, {0, -60}, {900, 70}), "PICK A GIFT CARD", 50, ui::kMenuGold).bold = true;
    ui::label(rt, s, "Subtitle", Place::at(ui::kTop, {0, -122}, {900, 34}), "Well driven! One card, one gift: the further you get, the better.",
              24, kb::Color(1, 1, 1, 0.75f));

    // The card that turns over with the gift.
    kb::GameObject& face = ui::panel(rt, s, "GiftCard", Place::at(ui::kCentre, {0, 0}, {360, 300}), kb::Color::rgb8(250, 244, 225));
    ui::picture(rt, face.transform(), "Star", Place::at(ui::kTop, {0, -24}, {110, 110}), art::star(), ui::kMenuGold);
    // Named from the generator's own constant, so the object and that class cannot disagree on the
    // name.
    kb::Text& result = ui::label(rt, face.transform(), kerbside::RandomCardGiftGenerator::kResultObjectName,
                                 Place::at(ui::kBottom, {0, 30}, {320, 130}), "", 28, kb::Color::rgb8(30, 34, 44));
    result.bold = true;
    gifts.CardResultShowText = result;  // the card is face down (inactive) when the screen starts
    face.addComponent<CardFlip>();
    face.setActive(false);

    for (int i = 0; i < 3; ++i) {
        // The centres fall at x = -260, 0 and 260; with cards 220 wide that leaves gaps of 40.
        kb::Button& card = ui::button(rt, s, "Card" + std::to_string(i + 1), Place::at(ui::kCentre, {-260.f + 260.f * i, 0}, {220, 300}),
                                      "", ui::kMenuBlue);
        ui::picture(rt, card.transform(), "Back", Place::at(ui::kCentre, {0, 0}, {120, 120}), art::diamond(), kb::Color(1, 1, 1, 0.35f));
        ui::label(rt, card.transform(), "Caption", Place::at(ui::kBottom, {0, 20}, {200, 40}), "?", 40).bold = true;
        ui::onClick(card, gifts, "GiveRandomGiftWithSelectedLevel");
        // After the gift: the picked card turns over in the middle.
        card.onClick.addListener([f = kb::Handle<kb::GameObject>(face)] {
            // The listener keeps a handle, not a reference, and tests it at click time, so an
            // absent panel is skipped.
            if (auto* go = f.get()) go->setActive(true);
        });
        gifts.Buttons.push_back(card.gameObject());
    }
    kb::Button& done = ui::button(rt, s, "GiftDoneButton", Place::at(ui::kBottom, {0, 70}, {260, 72}), "DONE", ui::kMenuGreen);
    ui::onClick(done, gifts, "GiftMessage");
    gifts.DoneButton = done.gameObject();
    ui::navigable(screen, 2);
    screen.setActive(false);
    screens.RandomCardScreen = screen;
    screens.GiveCardOnLevelComplete = true;
    return screen;
}

}  // namespace content
