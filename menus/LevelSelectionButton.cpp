#include "menus/LevelSelectionButton.h"

#include "platform/ui/Image.h"

namespace kerbside {

const kb::OperationTable& LevelSelectionButton::operations() const {
    static const auto table = kb::OperationTable::of<LevelSelectionButton>({
        {"LockButton", &LevelSelectionButton::LockButton},
        {"UnlockButton", &LevelSelectionButton::UnlockButton},
    });
    return table;
}

void LevelSelectionButton::showSprite(const kb::SpritePtr& sprite) {
    if (auto* lock = Lock.get())
        if (auto* image = lock->getComponent<kb::Image>()) image->sprite = sprite;
}

void LevelSelectionButton::LockButton() {
    showSprite(LockSprite);
    isLocked = true;
}

void LevelSelectionButton::UnlockButton() {
    showSprite(UnlockSprite);
    isLocked = false;
}

}  // namespace kerbside
