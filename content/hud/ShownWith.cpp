/*
 * Each late update copies the leader's state in the hierarchy to the follower's own flag; no
 * leader means hidden.
 */
#include "content/hud/ShownWith.h"

namespace content {

void ShownWith::onLateUpdate() {
    kb::GameObject* follower = Follower.get();
    if (!follower) return;
    const kb::GameObject* leader = Leader.get();
    const bool shown = leader && leader->activeInHierarchy();
    if (follower->activeSelf() != shown) follower->setActive(shown);
}

}  // namespace content
