#pragma once
// The gift-card screen before the level-complete screen: picking a card gives
// one gift from the tier of the level just played, shows its message, hides
// the cards and shows the done button, which hands back to the result screens.

#include <string>
#include <vector>

#include "menus/RandomCardTier.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Text;
}

namespace kerbside {

class RandomCardGiftGenerator : public kb::Component {
    KB_COMPONENT(RandomCardGiftGenerator)
public:
    /// The object whose text shows the gift, looked up when the screen starts.
    static constexpr const char* kResultObjectName = "RandomCardResult";

    kb::Handle<kb::Text> CardResultShowText;
    std::vector<kb::Handle<kb::GameObject>> Buttons;
    bool HideButtonsOnGiftGive = true;
    std::vector<RandomCardTier> Tiers;
    kb::Handle<kb::GameObject> ObjectToRecieveMessageAfterGiftRecieve;
    std::string Message;
    kb::Handle<kb::GameObject> DoneButton;

    void GiveRandomGiftWithSelectedLevel();
    void GiveRandomGiftFromTier(int tier);
    void GiftMessage();
    int GetTotalTiersCount() const { return static_cast<int>(Tiers.size()); }

    /// The tier of a level: the integer part of level / total x tiers, in
    /// single precision, kept inside the tier list.
    static int tierOf(int level, int totalLevels, int tiers);

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
};

}  // namespace kerbside
