#pragma once
// The level-selection scene's controller: a fixed row of 15 level buttons,
// the first stored-unlocked ones open; the play button shows only while an
// open level is chosen. A level whose content is not in the game yet stays
// locked whatever the store says, and the level count it publishes is cut to
// the levels that exist, so the result screens never unlock a missing level.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class LevelSelection : public kb::Component {
    KB_COMPONENT(LevelSelection)
public:
    /// Buttons the scene always carries.
    static constexpr int kLevelButtons = 15;

    int sLevelNo = 0;
    int TotalLevels = kLevelButtons;
    std::vector<kb::Handle<kb::GameObject>> LevelButtons;  ///< in level order, each with a LevelSelectionButton
    int UnlockedLevelsCount = 0;
    kb::Handle<kb::GameObject> SelectedButton;  ///< the play button
    /// Levels with content in the game (set by the scene; the rest stay locked).
    int PlayableLevels = kLevelButtons;

    void LevelDidSelected(int index);
    void NextButtonPressed();
    void BackButtonPress();
    void StoreButtonPressed();
    void ProductsPurchaseButtonPressed();

    /// True when button i exists and shows a lock.
    bool isLocked(int index) const;

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
};

}  // namespace kerbside
