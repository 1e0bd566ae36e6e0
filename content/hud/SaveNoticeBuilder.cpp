/*
 * Builds the strip that warns of a save problem and hands it, with its empty text, to a
 * SaveProblemNotice, which decides what to show and when.
 */
#include "content/hud/SaveNoticeBuilder.h"

#include "app/SaveProblemNotice.h"
#include "content/hud/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {

namespace {
constexpr int kOverEverything = 1000;  // above the HUD, the dialogs and the loading cover
}

void buildSaveProblemNotice(kb::Runtime& rt, float fromTop) {
    kb::GameObject& canvas = ui::canvas(rt, "SaveProblemNoticeCanvas", kOverEverything);
    // The offset is negated because y points up, so a larger fromTop moves the strip down.
    kb::GameObject& strip = ui::panel(rt, canvas.transform(), "SaveProblemNotice",
                                      ui::Place::at(ui::kTop, {0, -fromTop}, {1040, 52}), kb::Color(0.45f, 0.05f, 0.05f, 0.92f));
    strip.getComponent<kb::Image>()->raycastTarget = false;  // a notice, never in the way of a button
    kb::Text& text = ui::label(rt, strip.transform(), "SaveProblemText", ui::Place::stretch(), "", 22,
                               kb::Color::rgb8(255, 236, 200));
    // The component sits on the canvas, outside the panel it controls, so hiding the strip leaves
    // the component's own object active.
    auto& notice = canvas.addComponent<kerbside::SaveProblemNotice>();
    notice.Panel = strip;
    notice.NoticeText = text;
}

}  // namespace content
