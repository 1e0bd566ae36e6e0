/*
 * Decides at scene start whether the hint is active, from the presence of a store key, then writes
 * that key for later starts.
 */
#include "app/FirstTimeSceneLoad.h"

#include "app/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

void FirstTimeSceneLoad::onStart() {
    auto& store = runtime().store();
    // One key per scene, whichever spelling opened it ("GamePlay" is "Gameplay").
    const std::string& opened = runtime().sceneName();
    const std::string key = keys::FirstSceneLoad(runtime().scenes().canonicalName(opened).value_or(opened));
    if (key.empty()) {
        kb::logWarning("FirstTimeSceneLoad: the open scene has no name; the hint stays as the scene set it");
        return;
    }
    const bool visited = store.hasKey(key);
    // Set both ways, so a hint the scene left active is switched off on later visits.
    if (auto* hint = OnLoad.get()) hint->setActive(!visited);
    if (!visited) store.setInt(key, 1);
}

}  // namespace kerbside
