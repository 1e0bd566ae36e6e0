/*
 * Scans the positions once, growing a min and a max corner; a mesh with no positions gives two
 * zero corners.
 */
#include "platform/render/Mesh.h"

#include <limits>

namespace kb {

std::pair<Vec3, Vec3> Mesh::bounds() const {
    if (positions.empty()) return {Vec3(0), Vec3(0)};
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi};
}

}  // namespace kb
