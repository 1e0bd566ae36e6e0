/*
 * Keeps handles to items in the order added; each listing first drops the dead handles, so none of
 * the returned pointers is null.
 */
#include "platform/minimap/MinimapRegistry.h"

#include <algorithm>

#include "platform/minimap/MinimapItem.h"

namespace kb {

void MinimapRegistry::add(MinimapItem& item) { items_.push_back(Handle<MinimapItem>(item)); }

std::vector<MinimapItem*> MinimapRegistry::items() {
    std::erase_if(items_, [](const Handle<MinimapItem>& h) { return !h; });
    std::vector<MinimapItem*> out;
    out.reserve(items_.size());
    for (auto& h : items_) out.push_back(h.get());
    return out;
}

}  // namespace kb
