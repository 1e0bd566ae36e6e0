#pragma once
// Easing curves for tweens: each maps progress 0..1 to eased progress 0..1.

namespace kb {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    InOutCubic,
};

/// Eased progress of t (clamped to 0..1); every curve starts at 0 and ends at 1.
float applyEase(Ease ease, float t);

}  // namespace kb
