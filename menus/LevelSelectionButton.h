#pragma once
// The lock state of one level or route button: its lock image shows the
// locked or the unlocked picture.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Texture.h"

namespace kb {
class Text;
}

namespace kerbside {

class LevelSelectionButton : public kb::Component {
    KB_COMPONENT(LevelSelectionButton)
public:
    kb::Handle<kb::GameObject> Lock;  ///< object whose image shows the lock state
    kb::SpritePtr LockSprite;
    kb::SpritePtr UnlockSprite;
    bool isLocked = false;
    kb::Handle<kb::Text> t;  ///< not used by the code

    void LockButton();
    void UnlockButton();

    const kb::OperationTable& operations() const override;
};

}  // namespace kerbside
