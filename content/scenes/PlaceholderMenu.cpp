/*
 * Menu actions that start the stored level, start a chosen level or close the game. Buttons reach
 * them by name through the operation table, and both ways of playing end in Play, which opens the
 * gameplay scene.
 */
#include "content/scenes/PlaceholderMenu.h"

#include <algorithm>
#include <string>

#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace content {

const kb::OperationTable& PlaceholderMenu::operations() const {
    static const auto table = kb::OperationTable::of<PlaceholderMenu>({
        {"Play", &PlaceholderMenu::Play},
        {"PlayLevel", &PlaceholderMenu::PlayLevel},
        {"Quit", &PlaceholderMenu::Quit},
    });
    return table;
}

void PlaceholderMenu::Play() {
    kerbside::QENTApplication::LoadLevel(runtime(), std::string(kerbside::scenes::Gameplay));
}

void PlaceholderMenu::PlayLevel(int level) {
    auto& store = runtime().store();
    // At least one level counts as unlocked, even in an empty store. With a count of 2, indices 0
    // and 1 pass, and index 2 is logged as level 3.
    const int unlocked = std::max(1, store.getInt(kerbside::keys::UnlockedLevelsCount));
    if (level < 0 || level >= unlocked) {
        kb::logWarning("Main menu: level " + std::to_string(level + 1) + " is locked");
        return;
    }
    // Stored before Play, since the gameplay scene picks its level from this key.
    store.setInt(kerbside::keys::SelectedLevel, level);
    Play();
}

void PlaceholderMenu::Quit() { runtime().get<kb::Application>().quit(); }

}  // namespace content
