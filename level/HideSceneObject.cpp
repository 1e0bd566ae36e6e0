/*
 * Offers content one named operation that deactivates the object this component sits on, leaving
 * other objects to their owners.
 */
#include "level/HideSceneObject.h"

#include "platform/core/GameObject.h"

namespace kerbside {

const kb::OperationTable& HideSceneObject::operations() const {
    static const auto table = kb::OperationTable::of<HideSceneObject>({{"HideObject", &HideSceneObject::HideObject}});
    return table;
}

void HideSceneObject::HideObject() { gameObject().setActive(false); }

}  // namespace kerbside
