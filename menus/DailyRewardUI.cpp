/*
 * Turns one reward cell into the claimable one by restyling its heading, moving the dialog's
 * single highlight object onto it and adding ScaleUpDown components to its contents; parts whose
 * handle is empty are skipped.
 */
#include "menus/DailyRewardUI.h"

#include "app/ScaleUpDown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace kerbside {

void DailyRewardUI::MarkAsClaim(kb::GameObject& highlight) {
    if (auto* heading = Heading.get()) {
        heading->color = kb::Color(1.f, 0.92f, 0.016f, 1.f);  // yellow
        heading->text = kTodayHeading;
    }
    highlight.setActive(true);
    highlight.transform().setParent(&transform(), false);
    highlight.transform().setLocalPosition({0, 0, 0});
    if (auto* rect = highlight.getComponent<kb::RectTransform>()) {
        // Anchors and pivot go to the centre first, so the zero offset below means the middle of
        // the cell.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {0, 0};
    }
    // The contents pulse (the name twice, as the dialog has always done).
    if (auto* icon = Icon.get()) icon->gameObject().addComponent<ScaleUpDown>();
    if (auto* name = Name.get()) {
        name->gameObject().addComponent<ScaleUpDown>();
        name->gameObject().addComponent<ScaleUpDown>();
    }
    if (auto* amount = Ammount.get()) amount->gameObject().addComponent<ScaleUpDown>();
}

}  // namespace kerbside
