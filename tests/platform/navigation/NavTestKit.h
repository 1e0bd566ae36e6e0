#pragma once
// Small walking meshes for the navigation tests: flat floors made of quads,
// built into a scene's NavigationWorld.

#include <memory>

#include "platform/core/Runtime.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavigationWorld.h"

namespace kbtest {

/// A flat floor from (x0, z0) to (x1, z1) at height y.
inline void floorQuad(kb::NavGeometry& g, float x0, float z0, float x1, float z1, float y = 0.f) {
    g.addQuad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0});
}

/// Builds the geometry and gives the mesh to the runtime's walkers.
inline std::shared_ptr<const kb::NavMeshData> walkOn(kb::Runtime& rt, const kb::NavGeometry& g) {
    auto data = kb::NavMeshData::build(g);
    rt.get<kb::NavigationWorld>().setMesh(data);
    return data;
}

}  // namespace kbtest
