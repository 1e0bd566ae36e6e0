/*
 * Builds one calendar day's cell and later pays that day out. Init makes the cell from a template,
 * fills its labels and icon and keeps a handle in UI, through which the dialog marks it
 * afterwards. GiveReward needs no cell: it works from the day's own fields, adds coins or diamonds
 * to the stored totals or hands a product to its catalogue record, and returns the text that
 * describes the grant.
 */
#include "menus/DailyReward.h"

#include "app/PreferenceKeys.h"
#include "app/QENTGameplaySettings.h"
#include "menus/DailyRewardUI.h"
#include "menus/ProductInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kerbside {

void DailyReward::Init(kb::Runtime& runtime, const ProductInfo* product, int day, kb::GameObject& parent,
                       const std::string& cellTemplate) {
    kb::GameObject* cell = runtime.instantiate(cellTemplate, {}, kb::Quat(1, 0, 0, 0), &parent.transform());
    DailyRewardUI* ui = cell ? cell->getComponent<DailyRewardUI>() : nullptr;
    // UI is assigned only past this check, so a bad template leaves the handle as it was; the
    // dialog skips days whose handle gives no cell.
    if (!ui) {
        kb::logError("DailyReward: the cell template \"" + cellTemplate + "\" makes no reward cell");
        return;
    }
    UI = *ui;
    auto set = [](const kb::Handle<kb::Text>& label, const std::string& text) {
        if (auto* t = label.get()) t->text = text;
    };
    switch (Reward) {
        case RewardType::Coins:
            set(ui->Ammount, std::to_string(CoinsToGive));
            set(ui->Name, "Coins");
            break;
        case RewardType::Diamonds:
            set(ui->Ammount, std::to_string(DiamondsToGive));
            set(ui->Name, "Diamonds");
            break;
        case RewardType::Product:
            // Without a product record the name and amount keep the template's text, while the
            // heading and icon below are still set.
            if (product) {
                set(ui->Ammount, std::to_string(product->AmmountToAddWhenPurchased));
                set(ui->Name, product->ProductName);
            }
            break;
    }
    set(ui->Heading, "Day " + std::to_string(day + 1));
    if (auto* icon = ui->Icon.get()) icon->sprite = Icon;
}

// Returns an empty string when a product cannot be granted, either for an index outside the
// catalogue or because the record refuses the purchase.
std::string DailyReward::GiveReward(kb::Runtime& runtime) const {
    kb::logInfo("Giving Reward 2");
    auto& store = runtime.store();
    std::string message;
    switch (Reward) {
        case RewardType::Product: {
            // Taken by reference so that UpdatePurchase acts on the settings' own record; the
            // dialog's Products list is a separate copy.
            auto& products = QENTGameplaySettings::getProducts(runtime);
            if (ProductIdToGive < 0 || ProductIdToGive >= static_cast<int>(products.size())) {
                kb::logError("DailyReward: there is no product " + std::to_string(ProductIdToGive) + " to give");
                return "";
            }
            ProductInfo& p = products[static_cast<size_t>(ProductIdToGive)];
            // An owned non-consumable cannot be given again (the calendar ships none).
            if (!p.CanPurchase()) return "";
            p.UpdatePurchase(runtime);
            message = kMessage + p.ProductName;
            break;
        }
        case RewardType::Coins:
            store.setInt(keys::TotalCoins, store.getInt(keys::TotalCoins) + CoinsToGive);
            message = kMessage + std::to_string(CoinsToGive) + " Coins";
            break;
        case RewardType::Diamonds: {
            const int total = store.getInt(keys::TotalDiamonds) + DiamondsToGive;
            store.setInt(keys::TotalDiamonds, total);
            kb::logInfo("Giving Reward 3 " + std::to_string(total));
            message = kMessage + std::to_string(DiamondsToGive) + " Diamonds";
            break;
        }
    }
    kb::logInfo(message);
    return message;
}

}  // namespace kerbside
