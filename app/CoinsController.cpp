/*
 * The preference store holds the real balance, and the text is rewritten from it every frame, so
 * changes made elsewhere show up too. TotalCoins is a copy, refreshed only at creation and by
 * Add_Coins.
 */
#include "app/CoinsController.h"

#include <string>

#include "app/PreferenceKeys.h"
#include "platform/core/Runtime.h"
#include "platform/math/SaturatingAdd.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace kerbside {

const kb::OperationTable& CoinsController::operations() const {
    static const auto table = kb::OperationTable::of<CoinsController>({
        {"Add_Coins", &CoinsController::Add_Coins},
    });
    return table;
}

void CoinsController::onCreate() { TotalCoins = runtime().store().getInt(keys::TotalCoins); }

void CoinsController::onStart() {
    if (auto* anim = CoinsIncrementAnim.get()) anim->setActive(false);
}

void CoinsController::onUpdate() {
    if (auto* text = CoinsText.get()) text->text = std::to_string(runtime().store().getInt(keys::TotalCoins));
}

// Adds to the stored balance, not to the copy, which may be behind. A negative value lowers it:
// 100 with -30 gives 70.
void CoinsController::Add_Coins(int value) {
    auto& store = runtime().store();
    // A balance at the end of the int range stays there rather than wrapping round.
    const int sum = kb::saturatingAdd(store.getInt(keys::TotalCoins), value);
    store.setInt(keys::TotalCoins, sum);
    TotalCoins = sum;
}

}  // namespace kerbside
