/*
 * Turns a picked card into one gift. The stored level and level count become a tier index, the
 * tier draws and books the gift, and its message goes to the result text before the cards are
 * hidden and the done button appears. GiftMessage is a separate step that notifies the receiver
 * object and touches no gift state. Handles are tested before use, so a missing scene object skips
 * its own step while the gift is still granted.
 */
#include "menus/RandomCardGiftGenerator.h"

#include <algorithm>

#include "app/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace kerbside {

const kb::OperationTable& RandomCardGiftGenerator::operations() const {
    using R = RandomCardGiftGenerator;
    static const auto table = kb::OperationTable::of<R>({
        {"GiveRandomGiftWithSelectedLevel", &R::GiveRandomGiftWithSelectedLevel},
        {"GiveRandomGiftFromTier", &R::GiveRandomGiftFromTier},
        {"GiftMessage", &R::GiftMessage},
    });
    return table;
}

void RandomCardGiftGenerator::onStart() {
    if (auto* done = DoneButton.get()) done->setActive(false);
    if (kb::GameObject* result = runtime().find(kResultObjectName))
        if (auto* text = result->getComponent<kb::Text>()) CardResultShowText = *text;
}

int RandomCardGiftGenerator::tierOf(int level, int totalLevels, int tiers) {
    // With no tiers, -1 fails the caller's range check, and std::clamp is not reached with an
    // upper bound below its lower one.
    if (tiers <= 0) return -1;
    if (totalLevels <= 0) return 0;
    // With 5 tiers and 20 levels, level 7 gives 0.35 x 5 = 1.75, so tier 1; level 20 gives 5,
    // which the clamp lowers to 4.
    const float share = static_cast<float>(level) / static_cast<float>(totalLevels);
    const int tier = static_cast<int>(share * static_cast<float>(tiers));
    return std::clamp(tier, 0, tiers - 1);
}

void RandomCardGiftGenerator::GiveRandomGiftWithSelectedLevel() {
    auto& store = runtime().store();
    const int level = store.getInt(keys::SelectedLevel);
    const int total = store.getInt(keys::TotalLevels);
    kb::logInfo("Selected Tier is " + std::to_string(level) + "  Tier " + std::to_string(total));
    // A level outside the count (a bad store value) is kept to the first or last tier.
    GiveRandomGiftFromTier(tierOf(level, total, GetTotalTiersCount()));
}

void RandomCardGiftGenerator::GiveRandomGiftFromTier(int tier) {
    kb::logInfo("Tier " + std::to_string(tier));
    // Kept when the index is out of range, so the cards still hide and the done button still
    // appears.
    std::string message = RandomCardTier::kNoGift;
    if (tier >= 0 && tier < GetTotalTiersCount())
        message = Tiers[static_cast<size_t>(tier)].GiveRandomGift(runtime(), runtime().random());
    else
        kb::logError("RandomCardGiftGenerator: there is no gift tier " + std::to_string(tier));
    if (auto* text = CardResultShowText.get()) text->text = message;
    if (HideButtonsOnGiftGive)
        for (auto& b : Buttons)
            if (auto* go = b.get()) go->setActive(false);
    kb::logInfo("Gift Message 1");
    if (auto* done = DoneButton.get()) done->setActive(true);
}

void RandomCardGiftGenerator::GiftMessage() {
    kb::logInfo("Gift Message 2");
    if (auto* receiver = ObjectToRecieveMessageAfterGiftRecieve.get())
        receiver->sendMessage(Message, {}, kb::MessageOptions::DontRequireReceiver);
}

}  // namespace kerbside
