/*
 * Switches a button between locked and unlocked by swapping the sprite on its lock image and
 * keeping a flag in step. A missing lock object or image is skipped, but the flag is set all the
 * same.
 */
#include "menus/LevelSelectionButton.h"

#include "platform/ui/Image.h"

namespace kerbside {

namespace {

void showSprite(const kb::Handle<kb::GameObject>& lock, const kb::SpritePtr& sprite) {
    if (auto* object = lock.get())
        if (auto* image = object->getComponent<kb::Image>()) image->sprite = sprite;
}

}  // namespace

const kb::OperationTable& LevelSelectionButton::operations() const {
    static const auto table = kb::OperationTable::of<LevelSelectionButton>({
        {"LockButton", &LevelSelectionButton::LockButton},
        {"UnlockButton", &LevelSelectionButton::UnlockButton},
    });
    return table;
}

void LevelSelectionButton::LockButton() {
    showSprite(Lock, LockSprite);
    isLocked = true;
}

void LevelSelectionButton::UnlockButton() {
    showSprite(Lock, UnlockSprite);
    isLocked = false;
}

}  // namespace kerbside
