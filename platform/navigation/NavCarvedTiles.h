#pragma once
// The carved tiles a run has built, kept for the next time the same carves
// cover the same tile: a bus is put on its stop mark, so each visit to a stop
// cuts the same shape, and a level played again (or another level stopping
// there) gets its tiles without Recast. A tile is a pure function of its
// triangles, the settings and the carves, so a kept tile is the one a build
// would make. It holds a few dozen tiles (the last used), shared by every
// live mesh made from one NavMeshData.

#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/navigation/NavGeometry.h"

namespace kb {

class NavCarvedTiles {
public:
    static constexpr size_t kCapacity = 32;  ///< tiles kept (a stop carves up to four)

    /// The kept tile (x, z) under exactly these carves, or false.
    bool find(int tx, int tz, const std::vector<const NavCarve*>& carves, std::vector<unsigned char>& data,
              int& polygons);
    /// Keeps a built tile, dropping the least recently used past the capacity.
    void keep(int tx, int tz, const std::vector<const NavCarve*>& carves, const std::vector<unsigned char>& data,
              int polygons);
    size_t size() const;

private:
    struct Entry {
        int tx, tz;
        std::vector<NavCarve> carves;
        std::vector<unsigned char> data;
        int polygons;
        unsigned long long lastUsed;
    };
    static bool matches(const Entry& e, int tx, int tz, const std::vector<const NavCarve*>& carves);

    mutable std::mutex mutex_;  // live meshes of one data may sit in runtimes on other threads (tests)
    std::vector<Entry> entries_;
    unsigned long long clock_ = 0;
};

}  // namespace kb
