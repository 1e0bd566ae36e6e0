/*
 * Redraws a level tile from two inputs: the saved stars, read once at start, and the lock state,
 * polled each frame but applied only when it changes.
 */
#include "content/hud/LevelTileLook.h"

#include <algorithm>

#include "app/PreferenceKeys.h"
#include "menus/LevelSelectionButton.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace content {

void LevelTileLook::onStart() {
    auto& store = runtime().store();
    const std::string key = kerbside::keys::LevelStars(Level);
    // No saved key gives -1, while a saved 0 still counts as completed; with three stars a saved 5
    // becomes 3.
    stars_ = store.hasKey(key) ? std::clamp(store.getInt(key), 0, static_cast<int>(Stars.size())) : -1;
}

void LevelTileLook::onLateUpdate() {
    // The selection locks and unlocks the tiles when it starts; follow it.
    const auto* tile = Tile.get();
    const bool locked = tile && tile->isLocked;
    // The initial -1 matches neither 0 nor 1, so the first pass draws.
    if (shownLocked_ != static_cast<int>(locked)) apply(locked);
}

void LevelTileLook::apply(bool locked) {
    shownLocked_ = locked;
    if (auto* face = Face.get()) face->color = locked ? LockedColor : OpenColor;
    if (auto* number = Number.get()) number->color = locked ? kb::Color(1, 1, 1, 0.55f) : kb::Color::white();
    const bool completed = !locked && stars_ >= 0;
    if (auto* lock = Lock.get()) lock->setActive(!completed);
    if (auto* row = StarRow.get()) row->setActive(completed);
    for (int i = 0; i < static_cast<int>(Stars.size()); ++i)
        if (auto* star = Stars[i].get()) star->setActive(completed && i < stars_);
}

}  // namespace content
