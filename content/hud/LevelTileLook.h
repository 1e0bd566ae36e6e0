#pragma once
// How a level tile reads at a glance: a locked level's tile is greyed with a
// shut padlock; an open one is blue; a completed one swaps its padlock for the
// best stars earned there (outlines where none was earned).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kerbside {
class LevelSelectionButton;
}

namespace content {

class LevelTileLook : public kb::Component {
    KB_COMPONENT(LevelTileLook)
public:
    int Level = 0;                                    ///< the level index the tile plays
    kb::Handle<kerbside::LevelSelectionButton> Tile;  ///< its lock state
    kb::Handle<kb::Image> Face;
    kb::Handle<kb::Text> Number;
    kb::Handle<kb::GameObject> Lock;
    kb::Handle<kb::GameObject> StarRow;
    std::vector<kb::Handle<kb::GameObject>> Stars;  ///< the filled stars, in order
    kb::Color OpenColor = kb::Color::rgb8(40, 120, 200);
    kb::Color LockedColor = kb::Color::rgb8(70, 76, 88);

    /// Stars shown (-1 while the level has not been completed).
    int starsShown() const { return stars_; }

protected:
    void onStart() override;
    void onLateUpdate() override;

private:
    void apply(bool locked);
    int stars_ = -1;
    int shownLocked_ = -1;  // the state last drawn (-1: none yet)
};

}  // namespace content
