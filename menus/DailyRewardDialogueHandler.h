#pragma once
// The daily-reward dialog: one cell per day of the calendar (the last in the
// large cell), the claimed days marked, today's day highlighted, or a
// countdown to the next claim; claiming grants the day and closes the dialog.

#include <string>
#include <vector>

#include "menus/DailyReward.h"
#include "menus/ProductInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Text;
}

namespace kerbside {

class DailyRewardDialogueHandler : public kb::Component {
    KB_COMPONENT(DailyRewardDialogueHandler)
public:
    std::vector<ProductInfo> Products;
    std::vector<DailyReward> Rewards;  ///< the calendar, one entry per day
    int CurrentDailyRewardToShowIndex = -100;
    float SecondsSinceLastLaunch = 0.f;
    float HoursToCheckBeforeNextReward = 24.f;
    float SecondsElapsed = 0.f;
    kb::Handle<kb::Text> TimeDisplay;
    kb::Handle<kb::GameObject> NoClaim;
    kb::Handle<kb::GameObject> ClaimObjectGlow;
    std::string RewardCellTemplate;
    std::string RewardCellTemplateLarge;
    kb::Handle<kb::GameObject> RewardCellsParent;
    float RewardCellsSpacing = 0.f;  ///< the row's gap between cells (0: no row layout)
    /// The message of the last claim (shown by nothing; kept for the log and tests).
    std::string LastRewardMessage;

    void ClaimDailyReward();
    void CloseButtonPressed();
    void RefreshClaim();
    void UpdateTime();

    /// "HH:MM:SS" of a remaining time; the hours are whole hours, past 24 too.
    static std::string countdownText(double remainingSeconds);

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
    void onLateUpdate() override;

private:
    void scrollRow(int lastClaimed);
};

}  // namespace kerbside
