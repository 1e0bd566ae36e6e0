/*
 * Controls which levels can be chosen and started. On start it publishes the level count to the
 * store, reads the unlocked count and sets the lock state of each button; from then on isLocked,
 * which reads that state back from the buttons, decides whether the play button shows and whether
 * a level may start. Choosing a level only changes sLevelNo, and the store learns of it when play
 * is pressed. The other buttons leave for another scene, some after recording where that scene
 * should return to.
 */
#include "menus/LevelSelection.h"

#include <algorithm>
#include <string>

#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "menus/LevelSelectionButton.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

const kb::OperationTable& LevelSelection::operations() const {
    using L = LevelSelection;
    static const auto table = kb::OperationTable::of<L>({
        {"LevelDidSelected", &L::LevelDidSelected},
        {"NextButtonPressed", &L::NextButtonPressed},
        {"BackButtonPress", &L::BackButtonPress},
        {"StoreButtonPressed", &L::StoreButtonPressed},
        {"ProductsPurchaseButtonPressed", &L::ProductsPurchaseButtonPressed},
    });
    return table;
}

void LevelSelection::onStart() {
    auto& store = runtime().store();
    // Keeps the count within 1 and 15: a scene value of 0 becomes 1 and 20 becomes 15.
    const int playable = std::clamp(PlayableLevels, 1, kLevelButtons);
    store.setInt(keys::TotalLevels, std::min(kLevelButtons, playable));
    TotalLevels = store.getInt(keys::TotalLevels);
    kb::logInfo("Getting Total Levels " + std::to_string(TotalLevels));

    UnlockedLevelsCount = store.getInt(keys::UnlockedLevelsCount);
    // A count of 0 would leave no level open, so the first one is unlocked and the count stored.
    if (UnlockedLevelsCount == 0) {
        UnlockedLevelsCount = 1;
        store.setInt(keys::UnlockedLevelsCount, 1);
    }

    if (static_cast<int>(LevelButtons.size()) < kLevelButtons)
        kb::logError("LevelSelection: " + std::to_string(LevelButtons.size()) + " level buttons, " +
                     std::to_string(kLevelButtons) + " expected; the missing ones are skipped");
    // Every button is handled; those past the levels that exist stay locked.
    for (int i = 0; i < static_cast<int>(LevelButtons.size()); ++i) {
        auto* go = LevelButtons[i].get();
        auto* button = go ? go->getComponent<LevelSelectionButton>() : nullptr;
        if (!button) continue;
        // Both limits apply: with 8 levels unlocked but 5 playable, buttons 0 to 4 open and the
        // rest lock.
        if (i < UnlockedLevelsCount && i < TotalLevels) button->UnlockButton();
        else button->LockButton();
    }
    // Has to follow the loop, since isLocked reads the state the loop has just set.
    if (auto* play = SelectedButton.get()) play->setActive(!isLocked(sLevelNo));
}

// An index out of range, an empty handle or an object without the button component counts as
// locked, so callers need no checks of their own.
bool LevelSelection::isLocked(int index) const {
    if (index < 0 || index >= static_cast<int>(LevelButtons.size())) return true;
    auto* go = LevelButtons[index].get();
    auto* button = go ? go->getComponent<LevelSelectionButton>() : nullptr;
    return !button || button->isLocked;
}

// A locked level can be selected too: its index is kept and the play button hides. An index with
// no button leaves the earlier choice in place.
void LevelSelection::LevelDidSelected(int index) {
    if (index < 0 || index >= static_cast<int>(LevelButtons.size())) {
        kb::logWarning("LevelSelection: there is no level button " + std::to_string(index));
        return;
    }
    sLevelNo = index;
    if (auto* play = SelectedButton.get()) play->setActive(!isLocked(index));
}

void LevelSelection::NextButtonPressed() {
    // The play button hides for a locked level; a key or a script must not get past that either.
    if (isLocked(sLevelNo)) {
        kb::logWarning("LevelSelection: level " + std::to_string(sLevelNo) + " is locked");
        return;
    }
    // The level is stored as its zero-based button index, before the scene change is requested.
    runtime().store().setInt(keys::SelectedLevel, sLevelNo);
    QENTApplication::LoadLevel(runtime(), std::string(scenes::Gameplay));
}

void LevelSelection::BackButtonPress() { QENTApplication::LoadLevel(runtime(), std::string(scenes::MainMenu)); }

// Records this scene as the store's return target before leaving for it.
void LevelSelection::StoreButtonPressed() {
    runtime().store().setString(keys::StoreBackScene, std::string(scenes::LevelSelection));
    QENTApplication::LoadLevel(runtime(), std::string(scenes::Store));
}

void LevelSelection::ProductsPurchaseButtonPressed() {
    // The product scene returns to the main menu, not here.
    runtime().store().setString(keys::ProductBackScene, std::string(scenes::MainMenu));
    QENTApplication::LoadLevel(runtime(), std::string(scenes::ProductPurchase));
}

}  // namespace kerbside
