/*
 * Keeps the comfort count and its face in step: gains and losses change the count first and then
 * let CheckMoodSwings pick the face, while a game over sets both directly.
 */
#include "level/InfoDisplay.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kerbside {

const kb::OperationTable& InfoDisplay::operations() const {
    static const auto table = kb::OperationTable::of<InfoDisplay>({
        {"Add_Xp", &InfoDisplay::Add_Xp},
        {"Minus_Xp", &InfoDisplay::Minus_Xp},
        {"CheckMoodSwings", &InfoDisplay::CheckMoodSwings},
        {"GameOverInfoDisplay", &InfoDisplay::GameOverInfoDisplay},
    });
    return table;
}

void InfoDisplay::onStart() {
    if (auto* pop = XpAnim.get()) pop->setActive(false);
    // Overrides a value set by the content.
    XpValue = 100;
}

void InfoDisplay::Add_Xp(int value) {
    auto* pop = XpAnim.get();
    if (pop) pop->setActive(true);
    // Gains have no upper limit, so the count can pass 100.
    XpValue += value;
    CheckMoodSwings();
    if (pop)
        if (auto* text = pop->getComponentInChildren<kb::Text>(true)) text->text = "+ " + std::to_string(value);
}

void InfoDisplay::Minus_Xp(int value) {
    // A count of 30 less 50 gives 0, not -20.
    XpValue = std::max(0, XpValue - value);
    CheckMoodSwings();
}

void InfoDisplay::CheckMoodSwings() {
    // Tested from the top down: 90 is happy, 89 sad, 49 angry.
    if (XpValue >= kHappyFrom) showFace(Happy);
    else if (XpValue >= kSadFrom) showFace(Sad);
    else showFace(Angry);
}

void InfoDisplay::GameOverInfoDisplay() {
    showFace(Angry);
    XpValue = 0;
}

void InfoDisplay::showFace(const kb::SpritePtr& face) {
    if (auto* image = Feelings.get()) image->sprite = face;
}

}  // namespace kerbside
