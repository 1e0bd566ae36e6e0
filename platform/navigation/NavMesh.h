#pragma once
// A live walking mesh: Detour's tiles made from a built NavMeshData, the
// carves cut into it while a level runs (a parked bus), and path queries.
// Only the navigation folder's sources see Detour's own types.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshData.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace kb {

/// How a path query ended. Only Complete reaches the goal: a partial path
/// (Detour's nearest reachable point) is no path.
enum class NavPathStatus {
    Complete,
    Partial,  ///< the goal lies on the mesh but cannot be reached from the start
    NoStart,  ///< no mesh near the start
    NoEnd,    ///< no mesh near the goal
};

const char* toString(NavPathStatus status);

class NavMesh {
public:
    /// How far from a point the mesh is looked for (half sizes: across, up and down).
    static constexpr float kSearchAcross = 1.0f;
    static constexpr float kSearchUpDown = 2.0f;

    explicit NavMesh(std::shared_ptr<const NavMeshData> data);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshData& data() const { return *data_; }
    /// False when Detour refused the mesh (logged).
    bool valid() const { return mesh_ != nullptr; }

    /// Cuts a carve into the mesh (rebuilding the tiles it touches) and
    /// returns its id (never 0).
    int addCarve(NavCarve carve);
    /// Takes a carve out again; an unknown id does nothing.
    void removeCarve(int id);
    bool hasCarve(int id) const;
    /// Moves on whenever a carve is added or removed (paths planned before are stale).
    std::uint64_t version() const { return version_; }
    /// Tiles rebuilt with Recast for carves so far (a tile put back as built,
    /// or as carved before by the same carves in this run, is not counted).
    std::uint64_t tilesRebuilt() const { return tilesRebuilt_; }

    /// The nearest point of the mesh within the search box, or false.
    bool nearestPoint(const Vec3& near, Vec3& onMesh) const;
    /// A path from `from` to `to`. With Complete, `corners` (optional) gets the
    /// straight path's points from start to goal, off-mesh links included.
    NavPathStatus findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>* corners = nullptr) const;

    /// Detour's own objects, for the crowd in this folder.
    dtNavMesh* detourMesh() const { return mesh_; }
    dtNavMeshQuery* detourQuery() const { return query_; }

private:
    struct Carve {
        int id;
        NavCarve shape;
    };
    void rebuildTilesUnder(const NavCarve& carve);
    void rebuildTile(int tx, int tz);
    void putTile(int tx, int tz, const std::vector<unsigned char>& data);

    std::shared_ptr<const NavMeshData> data_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::vector<Carve> carves_;
    int nextCarve_ = 1;
    std::uint64_t version_ = 0;
    std::uint64_t tilesRebuilt_ = 0;
};

}  // namespace kb
