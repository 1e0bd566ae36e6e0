#pragma once
// The daily-reward dialog as a template: a strip across the screen with one
// cell per day of the calendar (the last day's cell larger), the claim button
// or, while nothing can be claimed, the countdown to the next day, and close.

#include <vector>

#include "menus/DailyReward.h"

namespace kb {
class Runtime;
}

namespace content {

inline constexpr const char* kDailyRewardDialogue = "DailyRewardDialogue";
inline constexpr const char* kDailyRewardCell = "DailyRewardCell";
inline constexpr const char* kDailyRewardCellLarge = "DailyRewardCellLarge";

void registerDailyRewardDialog(kb::Runtime& rt, const std::vector<kerbside::DailyReward>& calendar);

}  // namespace content
