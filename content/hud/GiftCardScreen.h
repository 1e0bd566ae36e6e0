#pragma once
// The gift-card screen of the gameplay scene, shown before the level-complete
// screen: three face-down cards; the one picked turns over to show the gift
// of the level's tier, and DONE hands back to the result screens.

#include <vector>

#include "menus/RandomCardTier.h"

namespace kb {
class GameObject;
class Runtime;
class Transform;
}  // namespace kb

namespace kerbside {
class GameplayScreensHandler;
}

namespace content {

/// Builds the screen under parent (hidden) and hands it to the result screens.
kb::GameObject& buildGiftCardScreen(kb::Runtime& rt, kb::Transform& parent, const std::vector<kerbside::RandomCardTier>& tiers,
                                    kerbside::GameplayScreensHandler& screens);

}  // namespace content
