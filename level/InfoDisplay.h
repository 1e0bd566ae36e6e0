#pragma once
// The ride-comfort read-out on the driving screen: a count that starts at 100,
// loses points on every knock and picks a happy, sad or angry face. It lives in
// memory only (the stored passenger mood is the mood meter's).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Texture.h"

namespace kb {
class Image;
class Text;
}  // namespace kb

namespace kerbside {

class InfoDisplay : public kb::Component {
    KB_COMPONENT(InfoDisplay)
public:
    static constexpr int kHappyFrom = 90;
    static constexpr int kSadFrom = 50;

    int XpValue = 100;                        ///< comfort count, 0 or more
    float distance = 0.f;                     ///< unused
    kb::Handle<kb::GameObject> XpAnim;        ///< pop-up showing a gain ("+ " and the amount)
    kb::Handle<kb::Text> XpText;              ///< unused
    kb::Handle<kb::Text> distanceText;        ///< unused
    kb::Handle<kb::GameObject> Happiness;     ///< unused
    kb::Handle<kb::Image> Feelings;           ///< the face picture
    kb::SpritePtr Happy, Sad, Angry;

    void Add_Xp(int value);
    /// Subtracts value, never going below 0.
    void Minus_Xp(int value);
    /// Picks the face for the count.
    void CheckMoodSwings();
    /// A failing ground contact: angry face, count 0.
    void GameOverInfoDisplay();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;

private:
    void showFace(const kb::SpritePtr& face);
};

}  // namespace kerbside
