#pragma once
// The main menu's daily-reward check, once per run: when the waiting period
// since the last claim has passed (or on the first run, or with the
// always-show switch on) it opens the daily-reward dialog from its template,
// and it records which day can be claimed now. The dialog never opens over
// another dialog of the menu: while one of `OpenAfter` (the company profile
// editor that a first start opens) or the exit dialog is shown, it waits.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
struct LocalDateTime;
}

namespace kerbside {

class DailyRewardsHandler : public kb::Component {
    KB_COMPONENT(DailyRewardsHandler)
public:
    /// Set once the check has run in this run of the game (later menus skip it).
    static bool CheckedThisRun;

    std::string DailyRewardDialogueTemplate;
    kb::Handle<kb::GameObject> DailyRewardDialogueInstance;
    int NextDailyRewardToShowIndex = -1;
    float HoursToCheckBeforeNextReward = 24.f;
    /// Dialogs the daily reward waits for: it opens once none of them is shown.
    std::vector<kb::Handle<kb::GameObject>> OpenAfter;

    void ShowDailyRewardScreen();

    /// The stored claim time: an empty or unreadable text counts as the earliest
    /// time there is, so the waiting period has passed.
    static kb::LocalDateTime lastClaim(const std::string& stored);

    const kb::OperationTable& operations() const override;

    /// One of `OpenAfter`, or the back key's exit dialog, is shown.
    bool otherDialogShown() const;

protected:
    void onStart() override;
};

}  // namespace kerbside
