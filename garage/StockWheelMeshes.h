#pragma once
// The stock meshes of a bus's wheel object: the renderers on it and below it,
// except those of the tyre copies fitted to it. Both the garage and the level
// hide them while a fitted tyre shows.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

/// Enables or disables the stock meshes of a wheel object (null: nothing).
void setStockWheelMeshes(kb::GameObject* wheel, bool on, const std::vector<kb::Handle<kb::GameObject>>& fitted);

/// The wheel objects of a bus in fitting order (front left, front right, rear
/// left, rear right, then the extra rear pair when the extra left one is set).
template <typename Wheels>
std::vector<kb::GameObject*> wheelsInFittingOrder(const Wheels& w) {
    std::vector<kb::GameObject*> out = {w.Wheel_FL.get(), w.Wheel_FR.get(), w.Wheel_RL.get(), w.Wheel_RR.get()};
    if (w.Extra_WheelRRL.get()) {
        out.push_back(w.Extra_WheelRRL.get());
        out.push_back(w.Extra_WheelRRR.get());
    }
    return out;
}

/// Switches the stock meshes of every wheel of a bus, in the order front left,
/// rear left, rear right, front right, then the extra rear left and right.
template <typename Wheels>
void setStockMeshesOf(const Wheels& w, bool on, const std::vector<kb::Handle<kb::GameObject>>& fitted) {
    for (kb::GameObject* wheel : {w.Wheel_FL.get(), w.Wheel_RL.get(), w.Wheel_RR.get(), w.Wheel_FR.get()})
        setStockWheelMeshes(wheel, on, fitted);
    if (w.Extra_WheelRRL.get()) {
        setStockWheelMeshes(w.Extra_WheelRRL.get(), on, fitted);
        setStockWheelMeshes(w.Extra_WheelRRR.get(), on, fitted);
    }
}

}  // namespace kerbside
