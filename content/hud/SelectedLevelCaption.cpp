#include "content/hud/SelectedLevelCaption.h"

#include <string>

#include "menus/LevelSelection.h"
#include "platform/ui/Text.h"

namespace content {

void SelectedLevelCaption::onUpdate() {
    auto* s = selection.get();
    auto* l = label.get();
    if (!s || !l) return;
    // Players count from 1, as the buttons do.
    l->text = "Level " + std::to_string(s->sLevelNo + 1) + (s->isLocked(s->sLevelNo) ? " is locked" : " selected");
}

}  // namespace content
