#pragma once
// The gameplay scene: the world and its levels, the driving camera rig, the
// interface, the minimap and the level's controllers wired together.

#include <string>
#include <vector>

#include "content/scenes/GameplayLevels.h"
#include "menus/RandomCardTier.h"

namespace kb {
class Runtime;
}

namespace content {

struct GameplaySceneOptions {
    LevelSource levels;               ///< the world and its levels
    std::vector<std::string> buses;   ///< bus template names, by bus index
    std::vector<std::string> tyres;   ///< tyre model templates, by tyre index (the garage's order)
    std::vector<kerbside::RandomCardTier> giftTiers;  ///< the gift cards before the complete screen
};

/// Builds the gameplay scene into the open scene.
void buildGameplayScene(kb::Runtime& rt, const GameplaySceneOptions& options);

}  // namespace content
