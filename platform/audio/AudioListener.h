#pragma once
// Where the player hears from (on the active camera). The audio system uses
// the most recently enabled listener for distance and panning; without one,
// positional sounds play as if heard at their source.

#include "platform/core/Component.h"

namespace kb {

class AudioListener : public Component {
    KB_COMPONENT(AudioListener)
protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace kb
