/*
 * Reveals a hired driver's prepared entry, adds it to the hired list and then places both lists as
 * columns. layOut places each entry from the one before it, so list order is the order on screen.
 * Hiring removes nothing from the available list.
 */
#include "menus/ManageDriverList.h"

#include "app/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/RectTransform.h"

namespace kerbside {

const kb::OperationTable& ManageDriverList::operations() const {
    static const auto table = kb::OperationTable::of<ManageDriverList>({{"Hire", &ManageDriverList::Hire}});
    return table;
}

void ManageDriverList::onStart() {
    count = 0;
    coins = runtime().store().getInt(keys::TotalCoins);
}

void ManageDriverList::Hire(int n) {
    // The range is tested before the vector is read; an empty handle at a valid index is refused
    // too.
    if (n < 0 || n >= static_cast<int>(tmpDrivers.size()) || !tmpDrivers[static_cast<size_t>(n)].get()) {
        kb::logError("ManageDriverList: there is no driver " + std::to_string(n) + " to hire");
        return;
    }
    kb::GameObject& hired = *tmpDrivers[static_cast<size_t>(n)].get();
    hired.setActive(true);
    hiredDrivers.push_back(hired);
    layOut(hiredDrivers, rect, hiredContent);
    layOut(drivers, rectDrivers, driverContent);
}

void ManageDriverList::layOut(std::vector<kb::Handle<kb::GameObject>>& list, const kb::Handle<kb::GameObject>& anchor,
                              const kb::Handle<kb::GameObject>& parent) {
    // UI entries are placed by their rect (anchor, pivot and offset in the
    // list's parent); anything else by its world position.
    kb::Transform* parentTransform = parent.get() ? &parent->transform() : nullptr;
    kb::GameObject* previous = nullptr;
    for (auto& entry : list) {
        kb::GameObject* go = entry.get();
        if (!go) continue;
        // Reparented before it is placed, since a rect's anchored position is relative to its
        // parent.
        if (parentTransform) go->transform().setParent(parentTransform, true);
        auto* r = go->getComponent<kb::RectTransform>();
        // The first entry sits on the anchor, later ones a step below the previous: an anchor at y
        // 0 gives 0, -60, -120. Without an anchor the first entry keeps its place.
        kb::GameObject* from = previous ? previous : anchor.get();
        auto* fromRect = from ? from->getComponent<kb::RectTransform>() : nullptr;
        if (r && fromRect) {
            r->anchorMin = fromRect->anchorMin;
            r->anchorMax = fromRect->anchorMax;
            r->pivot = fromRect->pivot;
            r->anchoredPosition = fromRect->anchoredPosition - kb::Vec2(0, previous ? kEntryStep : 0.f);
        } else if (from) {
            go->transform().setPosition(from->transform().position() - kb::Vec3(0, previous ? kEntryStep : 0.f, 0));
        }
        // Reached only by live entries, so an empty handle leaves no gap.
        previous = go;
    }
}

}  // namespace kerbside
