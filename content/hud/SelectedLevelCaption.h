#pragma once
// Names the chosen level under level selection's grid (the controller keeps
// only its index): "Level 3 selected" or "Level 3 is locked".

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Text;
}

namespace kerbside {
class LevelSelection;
}

namespace content {

class SelectedLevelCaption : public kb::Component {
    KB_COMPONENT(SelectedLevelCaption)
public:
    kb::Handle<kerbside::LevelSelection> selection;
    kb::Handle<kb::Text> label;

protected:
    void onUpdate() override;
};

}  // namespace content
