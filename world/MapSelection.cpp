/*
 * Shows one entry out of two parallel lists of objects. The handler is exposed by name in the
 * operation table and applies the same index to maps and markers, one list after the other.
 */
#include "world/MapSelection.h"

#include <string>

#include "platform/core/Log.h"

namespace kerbside {

namespace {

// Hiding comes first, so an index outside the list leaves it all hidden. Dead handles are skipped.
void showOnly(const std::vector<kb::Handle<kb::GameObject>>& list, int index) {
    for (const auto& entry : list)
        if (auto* o = entry.get()) o->setActive(false);
    if (index >= 0 && index < static_cast<int>(list.size()))
        if (auto* o = list[index].get()) o->setActive(true);
}

}  // namespace

const kb::OperationTable& MapSelection::operations() const {
    static const auto table = kb::OperationTable::of<MapSelection>({{"SelectedMap", &MapSelection::SelectedMap}});
    return table;
}

void MapSelection::SelectedMap(int ind) {
    // This only logs; each list then checks its own range. With 3 maps and 2 markers, index 2
    // logs, shows map 2 and no marker.
    if (ind < 0 || ind >= static_cast<int>(Maps.size()) || ind >= static_cast<int>(Selected.size()))
        kb::logError("MapSelection: no map " + std::to_string(ind) + " (" + std::to_string(Maps.size()) + " maps, " +
                     std::to_string(Selected.size()) + " markers)");
    showOnly(Maps, ind);
    showOnly(Selected, ind);
}

}  // namespace kerbside
