/*
 * Reads the selected level from the store when pressed and files a watch request for it with the
 * runtime's ReplayRequests service. Nothing is played here; the call only leaves the request with
 * that service.
 */
#include "level/WatchReplayButton.h"

#include "app/PreferenceKeys.h"
#include "platform/app/ReplayRequests.h"
#include "platform/core/Log.h"
#include "platform/core/Operations.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

const kb::OperationTable& WatchReplayButton::operations() const {
    static const auto table = kb::OperationTable::of<WatchReplayButton>({{"WatchReplay", &WatchReplayButton::WatchReplay}});
    return table;
}

void WatchReplayButton::WatchReplay() {
    const int level = runtime().store().getInt(keys::SelectedLevel);
    kb::logInfo("watch the replay of level " + std::to_string(level));
    runtime().get<kb::ReplayRequests>().requestWatch(level);
}

}  // namespace kerbside
