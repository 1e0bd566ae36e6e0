/*
 * Finds the Text on its own object at start and writes the stored level into it; an object without
 * a Text is left alone.
 */
#include "menus/RefreshLevelNoOnStart.h"

#include "app/PreferenceKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace kerbside {

void RefreshLevelNoOnStart::onStart() {
    Label = gameObject().getComponent<kb::Text>();
    if (auto* label = Label.get())
        label->text = LevelPrefix + std::to_string(runtime().store().getInt(keys::SelectedLevel));
}

}  // namespace kerbside
