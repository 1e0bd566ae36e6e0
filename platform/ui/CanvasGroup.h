#pragma once
// Fades and blocks a UI subtree as one.

#include <algorithm>

#include "platform/core/Component.h"

namespace kb {

/// Final: the hit test recognises groups by class name (see EventSystem.cpp).
class CanvasGroup final : public Component {
    KB_COMPONENT(CanvasGroup)
public:
    float alpha() const { return alpha_; }
    /// Sets the alpha, clamped to 0..1.
    void setAlpha(float a) { alpha_ = std::clamp(a, 0.f, 1.f); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

private:
    float alpha_ = 1.f;
};

}  // namespace kb
