#pragma once
// Cutting flat outlines into triangles, for the tops of the city's blocks.

#include <array>
#include <vector>

#include "content/world/RoadLayout.h"

namespace content {

using PlanTriangle = std::array<Plan, 3>;

/// Triangles covering a simple outline (either orientation), less the area inside
/// `hole` when given (a simple outline lying wholly inside the first). Each
/// triangle runs counter-clockwise. Repeated and collinear points are allowed.
std::vector<PlanTriangle> triangulate(const std::vector<Plan>& outline, const std::vector<Plan>* hole = nullptr);

}  // namespace content
