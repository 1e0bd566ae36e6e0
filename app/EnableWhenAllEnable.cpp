/*
 * Each late update stops at the first inactive watched object; vanished ones don't count. Without
 * SelfDestructAfter, the targets are switched on again every frame.
 */
#include "app/EnableWhenAllEnable.h"

#include "platform/core/Runtime.h"

namespace kerbside {

void EnableWhenAllEnable::onLateUpdate() {
    for (const auto& watched : ToCheck)
        if (auto* go = watched.get(); go && !go->activeInHierarchy()) return;
    for (const auto& target : ToEnable)
        if (auto* go = target.get()) go->setActive(true);
    if (SelfDestructAfter) runtime().destroy(gameObject());
}

}  // namespace kerbside
