/*
 * Schedules a single delayed scene change at start; the delay is looked up by operation name, so
 * the string in onStart must match the table's entry.
 */
#include "app/QENTStartLoading.h"

#include "platform/core/Runtime.h"

namespace kerbside {

const kb::OperationTable& QENTStartLoading::operations() const {
    static const auto table = kb::OperationTable::of<QENTStartLoading>({
        {"StartLoading", &QENTStartLoading::StartLoading},
    });
    return table;
}

void QENTStartLoading::onStart() { invoke("StartLoading", AnimationTime + 0.2); }

void QENTStartLoading::StartLoading() { runtime().loadScene(SceneToLoad); }

}  // namespace kerbside
