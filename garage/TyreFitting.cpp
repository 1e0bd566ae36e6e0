/*
 * Hangs copies of a tyre model on wheel objects and turns every second one; turning must follow
 * attaching, which zeroes the local rotation.
 */
#include "garage/TyreFitting.h"

#include "platform/core/Runtime.h"

namespace kerbside {

kb::GameObject* addTyreCopy(kb::Runtime& rt, const std::string& model, kb::GameObject* wheel) {
    if (!wheel) return nullptr;
    kb::GameObject* copy = rt.instantiate(model);
    if (!copy) return nullptr;
    copy->transform().setParent(&wheel->transform(), false);
    copy->transform().setLocalPosition({0, 0, 0});
    copy->transform().setLocalEulerAngles({0, 0, 0});
    return copy;
}

void turnRightHandTyres(const std::vector<kb::Handle<kb::GameObject>>& fitted) {
    // An empty handle is skipped but still counts as a position, so left and right do not shift.
    for (size_t i = 1; i < fitted.size(); i += 2)
        if (auto* copy = fitted[i].get()) copy->transform().setLocalEulerAngles({0, 180, 0});
}

}  // namespace kerbside
