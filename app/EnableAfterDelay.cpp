/*
 * onStart schedules Enable by its operation name, so the table entry and that string must stay the
 * same.
 */
#include "app/EnableAfterDelay.h"

namespace kerbside {

const kb::OperationTable& EnableAfterDelay::operations() const {
    static const auto table = kb::OperationTable::of<EnableAfterDelay>({{"Enable", &EnableAfterDelay::Enable}});
    return table;
}

void EnableAfterDelay::Enable() {
    for (const auto& target : Objects)
        if (auto* go = target.get()) go->setActive(true);
}

}  // namespace kerbside
