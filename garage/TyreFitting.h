#pragma once
// Fitting a tyre model to a bus's wheel objects, the same in the garage and in
// a level: a copy of the model as a child of each wheel object, at its origin
// with no local rotation; the right-hand copies turned to face outward too.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Runtime;
}

namespace kerbside {

/// A copy of the tyre template `model` hung on `wheel` (null when there is no
/// wheel or no such template).
kb::GameObject* addTyreCopy(kb::Runtime& rt, const std::string& model, kb::GameObject* wheel);

/// Turns the right-hand copies of a set in fitting order (list positions 1, 3
/// and 5) 180 degrees about the vertical axis.
void turnRightHandTyres(const std::vector<kb::Handle<kb::GameObject>>& fitted);

}  // namespace kerbside
