/*
 * Rotates through scene objects by activating one and deactivating its predecessor while the
 * canvas is faded out. A repeating timer starts each change, and a delayed second step does the
 * swap and fades back in. Checked and FreeBit track which objects have had their turn.
 */
#include "app/RandomObjectEnabler.h"

#include "app/CanvasFade.h"
#include "app/FreshIndexDraw.h"
#include "platform/core/Runtime.h"

namespace kerbside {

const kb::OperationTable& RandomObjectEnabler::operations() const {
    static const auto table = kb::OperationTable::of<RandomObjectEnabler>({
        {"ChangeObject", &RandomObjectEnabler::ChangeObject},
        {"FadeObjectIn", &RandomObjectEnabler::FadeObjectIn},
    });
    return table;
}

void RandomObjectEnabler::onStart() {
    // All objects start hidden, whatever the scene had active, so that showObject leaves just the
    // chosen one visible. Empty handles are skipped.
    for (auto& o : Objects)
        if (auto* obj = o.get()) obj->setActive(false);
    Checked.assign(Objects.size(), false);
    // A single object cannot change, whatever the switch says.
    if (Objects.size() > 1) invokeRepeating("ChangeObject", DelayPerObject, DelayPerObject);
    Fade = gameObject().getComponent<CanvasFade>();
    LastObjectIndex = -1;
    showObject();
}

void RandomObjectEnabler::ChangeObject() {
    if (auto* fade = Fade.get()) fade->FadeOut();
    // The 1.5 s gap leaves time for the fade-out, so with the default delay the first swap comes
    // at 6.5 s.
    invoke("FadeObjectIn", 1.5);
}

void RandomObjectEnabler::FadeObjectIn() {
    if (auto* fade = Fade.get()) fade->FadeIn();
    // Must precede showObject, which overwrites the index of the object to hide. The range check
    // covers -1 and a list that has shrunk.
    if (LastObjectIndex >= 0 && LastObjectIndex < static_cast<int>(Objects.size()))
        if (auto* obj = Objects[LastObjectIndex].get()) obj->setActive(false);
    showObject();
}

void RandomObjectEnabler::showObject() {
    if (Objects.empty()) return;
    if (Checked.size() != Objects.size()) Checked.assign(Objects.size(), false);
    LastObjectIndex = GetRandomIndex();
    if (auto* obj = Objects[LastObjectIndex].get()) obj->setActive(true);
    Checked[LastObjectIndex] = !FreeBit;
}

int RandomObjectEnabler::GetRandomIndex() {
    return drawFreshIndex(runtime().random(), Checked, FreeBit, LastObjectIndex);
}

bool RandomObjectEnabler::AllDone() const { return allFlagsUsed(Checked, FreeBit); }

}  // namespace kerbside
