/*
 * Cycles help texts by a repeating timer: ChangeText fades the old text out, and a second later
 * FadeTextIn swaps the string and fades back in. The flags in Checked, read against FreeBit,
 * record which texts have had their turn.
 */
#include "app/RandomHelp.h"

#include "app/CanvasFade.h"
#include "app/FreshIndexDraw.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

namespace kerbside {

const kb::OperationTable& RandomHelp::operations() const {
    static const auto table = kb::OperationTable::of<RandomHelp>({
        {"ChangeText", &RandomHelp::ChangeText},
        {"FadeTextIn", &RandomHelp::FadeTextIn},
    });
    return table;
}

void RandomHelp::onStart() {
    Checked.assign(texts.size(), false);
    // A single text cannot change, whatever DontAnimateIfSingleObject says.
    if (texts.size() > 1) invokeRepeating("ChangeText", DelayPerText, DelayPerText);
    Display = gameObject().getComponent<kb::Text>();
    Fade = gameObject().getComponent<CanvasFade>();
    HelpIndex = -1;
    if (texts.empty()) {
        kb::logWarning("RandomHelp: no texts to show");
        return;
    }
    showText();
}

void RandomHelp::ChangeText() {
    if (auto* fade = Fade.get()) fade->FadeOut();
    invoke("FadeTextIn", 1.0);
}

void RandomHelp::FadeTextIn() {
    if (auto* fade = Fade.get()) fade->FadeIn();
    showText();
}

void RandomHelp::showText() {
    if (texts.empty()) return;
    // Rebuilds the flags if the list changed size since the last draw, so both can be indexed
    // alike.
    if (Checked.size() != texts.size()) Checked.assign(texts.size(), false);
    HelpIndex = GetRandomIndex();
    if (auto* display = Display.get()) display->text = texts[HelpIndex];
    // Marked after the draw, using FreeBit as it then stands: when false means unused, true is
    // stored.
    Checked[HelpIndex] = !FreeBit;
}

int RandomHelp::GetRandomIndex() { return drawFreshIndex(runtime().random(), Checked, FreeBit, HelpIndex); }

bool RandomHelp::AllDone() const { return allFlagsUsed(Checked, FreeBit); }

}  // namespace kerbside
