/*
 * Finds the scene's gameplay controller on creation and disables each listed minimap marker,
 * skipping references that resolve to null.
 */
#include "world/MapController.h"

#include "level/GameplayController.h"
#include "platform/core/Runtime.h"
#include "platform/minimap/MinimapItem.h"

namespace kerbside {

void MapController::onCreate() {
    gpController = GameplayController::inScene(runtime());
    for (auto& point : mapPoints)
        if (auto* item = point.get()) item->disableItem();
}

}  // namespace kerbside
