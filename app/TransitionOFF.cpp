/*
 * Offers HideTransitionObject by name through a table built once and shared by all instances.
 */
#include "app/TransitionOFF.h"

namespace kerbside {

const kb::OperationTable& TransitionOFF::operations() const {
    static const auto table =
        kb::OperationTable::of<TransitionOFF>({{"HideTransitionObject", &TransitionOFF::HideTransitionObject}});
    return table;
}

}  // namespace kerbside
