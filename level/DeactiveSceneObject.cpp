/*
 * Offers one operation by name, from a table built on first use, that switches off the object
 * holding the component.
 */
#include "level/DeactiveSceneObject.h"

#include "platform/core/GameObject.h"

namespace kerbside {

const kb::OperationTable& DeactiveSceneObject::operations() const {
    static const auto table = kb::OperationTable::of<DeactiveSceneObject>({{"Deactivate", &DeactiveSceneObject::Deactivate}});
    return table;
}

void DeactiveSceneObject::Deactivate() { gameObject().setActive(false); }

}  // namespace kerbside
