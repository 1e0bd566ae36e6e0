#pragma once
// One day of the daily-reward calendar: what it gives, and the cell made for
// it in the dialog.

#include <string>

#include "menus/RewardType.h"
#include "platform/core/Handle.h"
#include "platform/render/Texture.h"

namespace kb {
class GameObject;
class Runtime;
}  // namespace kb

namespace kerbside {

class DailyRewardUI;
struct ProductInfo;

struct DailyReward {
    int ProductIdToGive = 0;  ///< product rewards: position in the settings' catalogue
    int CoinsToGive = 0;
    int DiamondsToGive = 0;
    RewardType Reward = RewardType::Coins;
    kb::SpritePtr Icon;
    kb::Handle<DailyRewardUI> UI;  ///< the cell made by Init

    /// The start of every congratulation message.
    static constexpr const char* kMessage = "Congratulations You Have Recieved ";

    /// Makes this day's cell from the template under the parent (product: the
    /// day's product record, or nullptr for coins and diamonds).
    void Init(kb::Runtime& runtime, const ProductInfo* product, int day, kb::GameObject& parent,
              const std::string& cellTemplate);
    /// Grants the reward and returns the congratulation message.
    std::string GiveReward(kb::Runtime& runtime) const;
};

}  // namespace kerbside
