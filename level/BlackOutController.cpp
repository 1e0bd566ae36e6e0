/*
 * Offers one named operation, kept in a table built once on first use, that makes the component's
 * own object inactive.
 */
#include "level/BlackOutController.h"

#include "platform/core/GameObject.h"

namespace kerbside {

const kb::OperationTable& BlackOutController::operations() const {
    static const auto table = kb::OperationTable::of<BlackOutController>({{"HideBlackOUT", &BlackOutController::HideBlackOUT}});
    return table;
}

void BlackOutController::HideBlackOUT() { gameObject().setActive(false); }

}  // namespace kerbside
