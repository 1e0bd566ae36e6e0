#pragma once
// How a walking mesh is voxelised and which walkers it is made for: cell sizes,
// the walker's radius and height, how high a step it climbs and how steep a
// slope it walks, and the tile size the mesh is built (and rebuilt) in.

namespace kb {

struct NavBuildSettings {
    float cellSize = 0.25f;     ///< metres per voxel on the ground plane
    float cellHeight = 0.05f;   ///< metres per voxel upwards
    float agentRadius = 0.25f;  ///< the mesh keeps this far (rounded up to whole cells) from walls and drops
    float agentHeight = 1.8f;   ///< clearance a walker needs above the ground
    float maxClimb = 0.3f;      ///< highest step walked up (a kerb is 0.15 m)
    float maxSlope = 45.f;      ///< steepest walkable slope, degrees
    int tileCells = 128;        ///< cells along a tile's side (32 m at 0.25 m)
};

}  // namespace kb
