#pragma once
// The passengers' mood meter: the stored "xpVal" (100 at the start of every
// level), shown every frame as a happy (85 or more), sad (50 to 84) or angry
// face. Reward and penalty zones of the level move it.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Texture.h"

namespace kb {
class Image;
}

namespace kerbside {

class MoodSwings : public kb::Component {
    KB_COMPONENT(MoodSwings)
public:
    static constexpr int kStart = 100;
    static constexpr int kHappyFrom = 85;
    static constexpr int kSadFrom = 50;

    int XpValue = 0;                       ///< copy of the stored mood, refreshed every frame
    kb::Handle<kb::GameObject> Happiness;  ///< scene setting; unused
    kb::Handle<kb::Image> Feelings;        ///< the mood icon
    kb::SpritePtr Happy, Sad, Angry;

    void Add_Xp(int value);
    /// Lowers the stored mood by value; 0 is stored if it falls to 0 or below.
    void Minus_Xp(int value);
    /// Picks the icon for the stored mood.
    void CheckMoodSwings();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace kerbside
