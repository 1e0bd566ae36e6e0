#pragma once
// The result screens' "Watch replay": asks to watch the replay of the level
// just played (the one chosen in "SelectedLevel"). The window's loop plays it
// on a store of its own, so watching never changes stored progress.

#include "platform/core/Component.h"

namespace kerbside {

class WatchReplayButton : public kb::Component {
    KB_COMPONENT(WatchReplayButton)
public:
    void WatchReplay();

    const kb::OperationTable& operations() const override;
};

}  // namespace kerbside
