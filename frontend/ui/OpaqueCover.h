#pragma once
// Where a frame's interface hides everything drawn before it: a plain quad
// (no texture) at full opacity spanning a whole canvas. Every canvas is
// stretched over the whole target and blending at alpha 1 keeps none of what
// lies below, so the world and the interface drawn before that quad cannot
// show: a frame may skip drawing them and get the same pixels (the gameplay
// scene's loading cover hides the city for its first second).

#include <cstddef>
#include <cstdint>
#include <optional>

#include "frontend/ui/UiDrawList.h"

namespace kb::frontend {

/// The first vertex, in its canvas, of the quad that covers the target.
struct UiCoverPoint {
    size_t canvas = 0;
    uint32_t vertex = 0;
};

/// The last covering quad in drawing order, if any.
std::optional<UiCoverPoint> findOpaqueCover(const UiFrame& frame);

}  // namespace kb::frontend
