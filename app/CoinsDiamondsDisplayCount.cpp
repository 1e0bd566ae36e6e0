/*
 * Reads both balances from the preference store on each update, so a change shows without anyone
 * notifying this component; a text that is not set is skipped.
 */
#include "app/CoinsDiamondsDisplayCount.h"

#include <string>

#include "app/PreferenceKeys.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace kerbside {

void CoinsDiamondsDisplayCount::onUpdate() {
    auto& store = runtime().store();
    if (auto* coins = CoinsCountDisplay.get()) coins->text = std::to_string(store.getInt(keys::TotalCoins));
    if (auto* diamonds = DiamondsCountDisplay.get())
        diamonds->text = std::to_string(store.getInt(keys::TotalDiamonds));
}

}  // namespace kerbside
