/*
 * Keeps the mood in the preference store, where zones can change it directly, and redraws the face
 * from there. The frame update picks up such outside writes, while the add and subtract operations
 * redraw at once.
 */
#include "passengers/MoodSwings.h"

#include "app/PreferenceKeys.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"

namespace kerbside {

const kb::OperationTable& MoodSwings::operations() const {
    static const auto table = kb::OperationTable::of<MoodSwings>({
        {"Add_Xp", &MoodSwings::Add_Xp},
        {"Minus_Xp", &MoodSwings::Minus_Xp},
        {"CheckMoodSwings", &MoodSwings::CheckMoodSwings},
    });
    return table;
}

void MoodSwings::onStart() {
    runtime().store().setInt(keys::xpVal, kStart);
    XpValue = kStart;
}

void MoodSwings::onUpdate() {
    XpValue = runtime().store().getInt(keys::xpVal);
    CheckMoodSwings();
}

void MoodSwings::CheckMoodSwings() {
    const int v = runtime().store().getInt(keys::xpVal);
    // The higher bound is tested first: 85 is happy, 84 and 50 are sad, 49 is angry.
    const kb::SpritePtr& face = v >= kHappyFrom ? Happy : v >= kSadFrom ? Sad : Angry;
    if (auto* icon = Feelings.get()) icon->sprite = face;
}

void MoodSwings::Add_Xp(int value) {
    auto& store = runtime().store();
    store.setInt(keys::xpVal, store.getInt(keys::xpVal) + value);
    XpValue += value;
    CheckMoodSwings();
}

void MoodSwings::Minus_Xp(int value) {
    auto& store = runtime().store();
    store.setInt(keys::xpVal, store.getInt(keys::xpVal) - value);
    XpValue -= value;
    // Taking 5 from 3 stores -2 and then 0; XpValue keeps its own unfloored result until the next
    // update copies the stored one.
    if (store.getInt(keys::xpVal) <= 0) store.setInt(keys::xpVal, 0);
    CheckMoodSwings();
}

}  // namespace kerbside
