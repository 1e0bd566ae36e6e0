/*
 * Registers three templates: two day cells that differ only in width, and the reward dialog
 * itself. The dialog starts with no cells in its row. Its handler gets the calendar, the row to
 * use as their parent, the spacing and the two cell template names. Everything that changes later,
 * such as texts, glow, countdown and claimed mark, is built blank or hidden here and reached
 * through references stored in DailyRewardUI or the handler.
 */
#include "content/scenes/DailyRewardDialog.h"

#include "content/hud/MenuWidgets.h"
#include "content/hud/RowLayout.h"
#include "content/hud/ShopArt.h"
#include "menus/DailyRewardDialogueHandler.h"
#include "menus/DailyRewardUI.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content {

namespace {

using ui::Place;

// Six regular cells, one large cell and the six gaps take 6 × 150 + 210 + 6 × 14 = 1194, just
// inside the row's width of 1200. Check that sum before changing a width, the spacing or the
// number of days.
constexpr float kCellWidth = 150, kLargeWidth = 210, kCellHeight = 250, kSpacing = 14;

// Heading, amount and name start as empty strings and the icon has no picture; the DailyRewardUI
// fields are the handles for filling them. Text boxes follow the width less 10, so 140 in a
// regular cell and 200 in a large one.
kb::GameObject& cell(kb::Runtime& rt, float width, const char* name) {
    kb::GameObject& go = rt.createObject(name);
    auto& rect = go.addComponent<kb::RectTransform>();
    rect.sizeDelta = {width, kCellHeight};
    go.addComponent<kb::Image>().color = kb::Color(0.16f, 0.2f, 0.27f, 1.f);
    kb::Transform& t = go.transform();
    auto& ui = go.addComponent<kerbside::DailyRewardUI>();
    ui.Heading = ui::label(rt, t, "Heading", Place::at(ui::kTop, {0, -10}, {width - 10, 36}), "", 26);
    ui.Heading->bold = true;
    kb::GameObject& icon = ui::picture(rt, t, "Icon", Place::at(ui::kCentre, {0, 18}, {80, 80}), nullptr, ui::kMenuGold);
    ui.Icon = *icon.getComponent<kb::Image>();
    ui.Ammount = ui::label(rt, t, "Ammount", Place::at(ui::kBottom, {0, 48}, {width - 10, 40}), "", 30);
    ui.Ammount->bold = true;
    ui.Name = ui::label(rt, t, "Name", Place::at(ui::kBottom, {0, 14}, {width - 10, 32}), "", 20);
    // The box is one line high, so a long reward name is cut with an ellipsis instead of wrapping.
    ui.Name->wrap = false;
    ui.Name->ellipsis = true;
    // Covers the whole cell and carries the tick, so switching this one object marks the day as
    // claimed.
    kb::GameObject& claimed = ui::panel(rt, t, "Claimed", Place::stretch(), kb::Color(0, 0, 0, 0.55f));
    claimed.getComponent<kb::Image>()->raycastTarget = false;
    ui::picture(rt, claimed.transform(), "Tick", Place::at(ui::kCentre, {0, 10}, {90, 90}), art::tick(), ui::kMenuGreen);
    claimed.setActive(false);
    ui.Claimed = claimed;
    return go;
}

// The handler sits on the canvas object itself, so its gameObject() is the whole dialog; the exit
// dialog's cover relies on that.
kb::GameObject& dialog(kb::Runtime& rt, const std::vector<kerbside::DailyReward>& calendar) {
    kb::GameObject& canvas = ui::canvas(rt, kDailyRewardDialogue, 20);
    kb::Transform& c = canvas.transform();
    kb::GameObject& shade = ui::panel(rt, c, "Shade", Place::stretch(), kb::Color(0.03f, 0.05f, 0.08f, 0.9f));
    kb::Transform& s = shade.transform();
    auto& handler = canvas.addComponent<kerbside::DailyRewardDialogueHandler>();
    handler.Rewards = calendar;
    // Pictures are set on the handler's own copy, leaving the const calendar untouched. Any type
    // other than coins or diamonds falls through to the star, including one added later.
    for (auto& day : handler.Rewards)
        day.Icon = day.Reward == kerbside::RewardType::Coins      ? art::coin()
                   : day.Reward == kerbside::RewardType::Diamonds ? art::diamond()
                                                                  : art::star();
    ui::label(rt, s, "Title", Place::at(ui::kTop, {0, -60}, {900, 70}), "DAILY REWARDS", 52, ui::kMenuGold).bold = true;
    ui::label(rt, s, "Subtitle", Place::at(ui::kTop, {0, -122}, {1000, 34}), "Come back every day: one reward a day, in this order.",
              24, kb::Color(1, 1, 1, 0.75f));

    kb::GameObject& strip = ui::panel(rt, s, "Viewport", Place::at(ui::kCentre, {0, 20}, {1280, kCellHeight + 30}), kb::Color(0, 0, 0, 0.35f));
    kb::GameObject& row = ui::rect(rt, strip.transform(), "RewardCells", Place::at(ui::kLeft, {0, 0}, {1200, kCellHeight}));
    row.addComponent<RowLayout>().spacing = kSpacing;
    handler.RewardCellsParent = row;
    // The layout and the handler each hold the spacing; both must come from the same constant or
    // their idea of where a cell lies would differ.
    handler.RewardCellsSpacing = kSpacing;
    handler.RewardCellTemplate = kDailyRewardCell;
    handler.RewardCellTemplateLarge = kDailyRewardCellLarge;

    // Measures 162 × 262, which is 6 beyond a regular cell on each side. It belongs to the shade,
    // not to the row, so RowLayout does not count it as a cell.
    kb::GameObject& glow = ui::panel(rt, s, "ClaimGlow", Place::at(ui::kCentre, {0, 0}, {kCellWidth + 12, kCellHeight + 12}),
                                     kb::Color(0.94f, 0.7f, 0.16f, 0.28f));
    glow.getComponent<kb::Image>()->raycastTarget = false;
    glow.setActive(false);
    handler.ClaimObjectGlow = glow;

    kb::Button& claim = ui::button(rt, s, "ClaimButton", Place::at(ui::kBottom, {-130, 70}, {240, 72}), "CLAIM", ui::kMenuGreen);
    ui::onClick(claim, handler, "ClaimDailyReward");
    // Takes exactly the claim button's place and size, since the countdown stands in for the
    // button. It starts hidden, and the handler holds it as NoClaim.
    kb::GameObject& wait = ui::panel(rt, s, "NoClaim", Place::at(ui::kBottom, {-130, 70}, {240, 72}), ui::kMenuGrey);
    ui::label(rt, wait.transform(), "Caption", Place::at(ui::kTop, {0, -4}, {230, 28}), "Next reward in", 20, kb::Color(1, 1, 1, 0.8f));
    handler.TimeDisplay = ui::label(rt, wait.transform(), "TimeDisplay", Place::at(ui::kBottom, {0, 4}, {230, 40}), "", 30);
    handler.TimeDisplay->bold = true;
    wait.setActive(false);
    handler.NoClaim = wait;
    kb::Button& close = ui::button(rt, s, "CloseRewardsButton", Place::at(ui::kBottom, {130, 70}, {240, 72}), "CLOSE", ui::kMenuGrey);
    ui::onClick(close, handler, "CloseButtonPressed");
    ui::navigable(shade, 6);
    return canvas;
}

}  // namespace

// The calendar is captured by value because the builder is kept after this call returns, when the
// caller's vector may be gone.
void registerDailyRewardDialog(kb::Runtime& rt, const std::vector<kerbside::DailyReward>& calendar) {
    rt.templates().add(kDailyRewardCell, [](kb::Runtime& r) -> kb::GameObject& { return cell(r, kCellWidth, "DayCell"); });
    rt.templates().add(kDailyRewardCellLarge, [](kb::Runtime& r) -> kb::GameObject& { return cell(r, kLargeWidth, "DayCell"); });
    rt.templates().add(kDailyRewardDialogue, [calendar](kb::Runtime& r) -> kb::GameObject& { return dialog(r, calendar); });
}

}  // namespace content
