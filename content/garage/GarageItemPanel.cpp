/*
 * Builds the widgets that the garage's customisation panels share. A caller first makes the panel
 * with itemPanel, then passes the result to itemButton once per item, which places a button in the
 * row and gives it a lock. All locks of one panel point at the same buy button, select button and
 * price text. Item clicks are bound here, while the actions of buy, select and back are left to
 * the caller.
 */
#include "content/garage/GarageItemPanel.h"

#include "content/hud/MenuWidgets.h"
#include "garage/VehicleLockController.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content {

using ui::Place;

namespace {

const kb::Color kLockRed = kb::Color::rgb8(200, 60, 50);

/// A small "LOCKED" tag in a button's corner.
kb::GameObject& lockTag(kb::Runtime& rt, kb::Transform& parent, const Place& place) {
    kb::GameObject& tag = ui::panel(rt, parent, "Lock", place, kLockRed);
    // The tag's background is no pointer target, so it does not take clicks meant for the button
    // beneath it.
    tag.getComponent<kb::Image>()->raycastTarget = false;
    ui::label(rt, tag.transform(), "Caption", Place::stretch(), "LOCKED", 14).bold = true;
    return tag;
}

/// A highlight frame around a button (hidden): four thin gold bars.
kb::GameObject& hoverFrame(kb::Runtime& rt, kb::Transform& parent, kb::Vec2 size) {
    kb::GameObject& frame = ui::rect(rt, parent, "Hover", Place::stretch());
    const float t = 5.f;
    // The bars lie inside the button's edges and overlap at the corners: for a 70 by 100 button,
    // two are 70 by 5 and two are 5 by 100.
    const Place bars[] = {Place::at(ui::kTop, {0, 0}, {size.x, t}), Place::at(ui::kBottom, {0, 0}, {size.x, t}),
                          Place::at(ui::kLeft, {0, 0}, {t, size.y}), Place::at(ui::kRight, {0, 0}, {t, size.y})};
    int n = 0;
    for (const Place& p : bars) ui::panel(rt, frame.transform(), "Edge" + std::to_string(n++), p, ui::kMenuGold)
                                    .getComponent<kb::Image>()->raycastTarget = false;
    frame.setActive(false);
    return frame;
}

}  // namespace

kb::Text& leftText(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place, const std::string& text,
                   int size, const kb::Color& color) {
    kb::Text& t = ui::label(rt, parent, name, place, text, size, color);
    t.alignment = kb::TextAnchor::MiddleLeft;
    return t;
}

ItemPanel itemPanel(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const std::string& title) {
    ItemPanel p;
    kb::GameObject& panel = ui::panel(rt, parent, name, Place::at(ui::kBottom, {0, 16}, {1240, 200}), kGarageBar);
    p.panel = &panel;
    // Across the whole width less a margin, so a narrow (4:3) window shows all of it.
    if (auto* r = panel.getComponent<kb::RectTransform>()) {
        // Replaces the fixed 1240 width given above. With the anchors at both sides, the width in
        // sizeDelta is added to the parent's, so -40 leaves 20 at each end: a 1280 wide canvas
        // gives 1240 and a 960 wide one gives 920.
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 0};
        r->pivot = {0.5f, 0};
        r->anchoredPosition = {0, 16};
        r->sizeDelta = {-40, 200};
    }
    kb::Transform& t = panel.transform();
    leftText(rt, t, "Title", Place::at(ui::kTopLeft, {20, -8}, {600, 40}), title, 28, ui::kMenuGold).bold = true;
    p.row = &ui::rect(rt, t, "Items", Place::at(ui::kBottomLeft, {20, 20}, {600, 120})).transform();
    // Buy and Select take the same spot, so at most one of them should be active at a time.
    kb::Button& buy = ui::button(rt, t, "Buy", Place::at(ui::kBottomRight, {-190, 110}, {200, 64}), "", ui::kMenuGold);
    // The caption is made apart from the button, which gets an empty one, so that its Text can be
    // kept for the locks to write the price into.
    p.price = &ui::label(rt, buy.transform(), "Caption", Place::stretch(), "Buy", 26);
    p.buy = &buy.gameObject();
    kb::Button& select = ui::button(rt, t, "Select", Place::at(ui::kBottomRight, {-190, 110}, {200, 64}), "SELECT", ui::kMenuGreen);
    p.select = &select.gameObject();
    kb::Button& back = ui::button(rt, t, "Back", Place::at(ui::kBottomRight, {-190, 24}, {200, 64}), "BACK", ui::kMenuGrey);
    p.back = &back.gameObject();
    ui::navigable(panel, 1);
    panel.setActive(false);
    return p;
}

kerbside::VehicleLockController& itemButton(kb::Runtime& rt, const ItemPanel& p, int index, const std::string& caption,
                                            const kb::Color& face, const std::string& prefix, int price,
                                            kb::Component& target, const std::string& operation) {
    // Eight items fit beside the panel's buttons in a 4:3 window.
    const kb::Vec2 size{70, 100};
    // Each button takes 76 units, 70 for itself and a gap of 6, so the eighth starts at 532 and
    // ends at 602.
    kb::Button& b = ui::button(rt, *p.row, "Item" + std::to_string(index), Place::at(ui::kLeft, {index * 76.f, 0}, size), "", face);
    // The name sits on a dark strip, readable on light swatches too.
    kb::GameObject& strip = ui::panel(rt, b.transform(), "NameStrip", Place::at(ui::kBottom, {0, 0}, {70, 24}),
                                      kb::Color(0, 0, 0, 0.55f));
    strip.getComponent<kb::Image>()->raycastTarget = false;
    kb::Text& name = ui::label(rt, strip.transform(), "Name", Place::stretch(), caption, 12);
    name.raycastTarget = false;
    ui::onClick(b, target, operation, kb::Arg(index));
    auto& lock = b.gameObject().addComponent<kerbside::VehicleLockController>();
    lock.price = price;
    lock.prefix = prefix;
    // The id has to be the item's index in its catalogue list, since prefix and id together form
    // the ownership key.
    lock.id = index;
    lock.LockIcon = lockTag(rt, b.transform(), Place::at(ui::kTop, {0, -4}, {66, 20}));
    lock.hover = hoverFrame(rt, b.transform(), size);
    // These three are shared by every item of the panel, so they reflect whichever lock last
    // updated them.
    lock.BuyButton = *p.buy;
    lock.SelectButton = *p.select;
    lock.PriceText = *p.price;
    return lock;
}

}  // namespace content
