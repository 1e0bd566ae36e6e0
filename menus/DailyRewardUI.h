#pragma once
// One day's cell of the daily-reward dialog: heading, reward name and amount,
// picture, and the claimed mark.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Image;
class Text;
}  // namespace kb

namespace kerbside {

class DailyRewardUI : public kb::Component {
    KB_COMPONENT(DailyRewardUI)
public:
    /// The heading of the day that can be claimed now.
    static constexpr const char* kTodayHeading = "Today";

    kb::Handle<kb::Text> Heading;
    kb::Handle<kb::Text> Name;
    kb::Handle<kb::Text> Ammount;
    kb::Handle<kb::Image> Icon;
    kb::Handle<kb::GameObject> Claimed;

    /// Marks this day as today's: yellow "Today", the highlight moved onto it, pulsing contents.
    void MarkAsClaim(kb::GameObject& highlight);
    void MarkAsAlreadyClaimed() {}
    void MarkAsToClaimInFuture() {}
};

}  // namespace kerbside
