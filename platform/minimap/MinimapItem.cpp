/*
 * Registers each marker on creation, and hides it at once when its destruction is requested.
 */
#include "platform/minimap/MinimapItem.h"

#include "platform/core/Runtime.h"
#include "platform/minimap/MinimapRegistry.h"

namespace kb {

void MinimapItem::destroyItem() {
    shown_ = false;
    runtime().destroy(*this);
}

void MinimapItem::onCreate() { runtime().get<MinimapRegistry>().add(*this); }

}  // namespace kb
