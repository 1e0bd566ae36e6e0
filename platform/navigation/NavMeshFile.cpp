/*
 * Saves a built walking mesh to one checksummed file and brings it back without running Recast.
 * write puts everything into one buffer and swaps the file into place; parse takes a file apart,
 * and fromContents lays the grid out anew from the geometry, checks each tile and fills it in.
 * Callers come in two ways: with the geometry in hand, which must match the file's key, or with
 * only a source key, when the geometry stored in the file is used. The readOrBuild functions fall
 * back to NavMeshData::build when a file is refused.
 */
#include "platform/navigation/NavMeshFile.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>

#include "platform/app/WholeFile.h"
#include "platform/core/Log.h"

namespace kb {
namespace {

// The file: magic, format version, Detour's tile version, the key, the grid,
// then each tile (row by row) as its size and bytes, the key of the data the
// geometry was made from (0: none given), the geometry itself (vertex count
// and vertices, index count and indices), and last a checksum of everything
// before it. Numbers are in the machine's own byte order: the file
// is made by the build for the machine that runs it.
constexpr char kMagic[8] = {'K', 'B', 'N', 'A', 'V', 'M', 'S', 'H'};
// Must move on when the layout written below changes. It is part of the key as well as the header.
constexpr std::uint32_t kFormatVersion = 2;
constexpr std::uint32_t kTileVersion = static_cast<std::uint32_t>(DT_NAVMESH_VERSION);

// FNV-1a, eight bytes at a time (then the tail byte by byte): quick over a
// few megabytes, and the same numbers always give the same key.
class Hash {
public:
    // The grouping is part of the result: eight bytes in one call are one step, but as two calls
    // of four they are eight steps. Whoever compares two sums must split the data in the same way,
    // so the checksum is taken in one call on both sides.
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            // Copied out because the bytes need not be aligned for a 64-bit read.
            std::memcpy(&word, bytes + i, 8);
            h_ = (h_ ^ word) * kPrime;
        }
        for (; i < size; ++i) h_ = (h_ ^ bytes[i]) * kPrime;
    }
    // Hashes the value's raw bytes, so T must have no padding, whose content is not fixed.
    template <class T>
    void addValue(const T& v) {
        add(&v, sizeof v);
    }
    std::uint64_t value() const { return h_; }

private:
    // Both numbers are part of the file format: with either one changed, files written before no
    // longer match their checksum.
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t h_ = 1469598103934665603ull;
};

class Writer {
public:
    // Copies the raw bytes, so T must be plain data of a fixed width; callers cast counts before
    // they put them.
    template <class T>
    void put(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof v);
    }
    // Chosen over the template for a byte vector, so its contents are written and not the vector
    // object. No length is added: the caller puts it first.
    void put(const std::vector<unsigned char>& blob) { bytes.insert(bytes.end(), blob.begin(), blob.end()); }
    std::vector<unsigned char> bytes;
};

class Reader {
public:
    Reader(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    template <class T>
    bool get(T& v) {
        // at_ never passes size_, so this subtraction cannot wrap, whereas at_ plus a large size
        // from the file could.
        if (size_ - at_ < sizeof v) return false;
        std::memcpy(&v, data_ + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    bool get(std::vector<unsigned char>& blob, size_t size) {
        if (size_ - at_ < size) return false;
        blob.assign(data_ + at_, data_ + at_ + size);
        at_ += size;
        return true;
    }
    template <class T>
    bool getArray(std::vector<T>& out, std::uint64_t count) {
        // Divides instead of multiplying: a count of 2^62 ints would wrap to 0 bytes and pass.
        // Testing before the resize also keeps a wrong count from asking for more memory than the
        // file could fill.
        if (count > (size_ - at_) / sizeof(T)) return false;
        out.resize(static_cast<size_t>(count));
        // An empty vector may hand out a null pointer, which memcpy must not be given even for no
        // bytes.
        if (count > 0) std::memcpy(out.data(), data_ + at_, static_cast<size_t>(count) * sizeof(T));
        at_ += static_cast<size_t>(count) * sizeof(T);
        return true;
    }
    bool atEnd() const { return at_ == size_; }

private:
    const unsigned char* data_;
    size_t size_;
    size_t at_ = 0;
};

// Rounds up to a multiple of four, as Detour pads its sections: 5 becomes 8 and 8 stays 8.
size_t align4(size_t n) { return (n + 3) & ~size_t{3}; }

// Reads the tile's sections in the order Detour lays them out. Elements are
// copied out (memcpy), so nothing is read through a misaligned pointer.
class TileSections {
public:
    // Keeps a reference, so the tile must outlive this object.
    explicit TileSections(const std::vector<unsigned char>& tile) : tile_(tile) {}
    /// Starts the next section of `count` elements of T; false when it would
    /// reach past the end of the tile.
    template <class T>
    bool next(size_t count, size_t& start) {
        // The sum cannot overflow for checkTile, which limits each count before it gets here.
        // After a false, at_ lies past the end and the object is of no more use.
        start = at_;
        at_ += align4(sizeof(T) * count);
        return at_ <= tile_.size();
    }
    // Does no bounds check of its own: `index` must be below the count that next accepted for this
    // section.
    template <class T>
    T get(size_t start, size_t index) const {
        T value;
        std::memcpy(&value, tile_.data() + start + index * sizeof(T), sizeof(T));
        return value;
    }

private:
    const std::vector<unsigned char>& tile_;
    size_t at_ = 0;
};

// Checks one tile's Detour data against where it must sit, and every index
// Detour follows inside it (a polygon's corners and neighbours, the detail
// triangles, the bounding-volume leaves, room for the links it makes), so
// that no tile from a file can lead Detour outside its data. Returns the
// polygon count, or -1 when the data is not a sound tile of this grid.
int checkTile(const std::vector<unsigned char>& tile, int tx, int tz) {
    // The header is copied whole, so there must be at least that many bytes.
    if (tile.size() < sizeof(dtMeshHeader)) return -1;
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION || h.x != tx || h.y != tz || h.layer != 0)
        return -1;
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // Has to come before the size sums: a negative count would turn into a huge size_t, and the
    // upper limit keeps the products small.
    for (int c : counts)
        if (c < 0 || c > (1 << 20)) return -1;
    // A mesh built from geometry has no off-mesh links (carves add theirs
    // while a level runs) and one detail mesh per polygon.
    if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount || h.detailMeshCount != h.polyCount) return -1;

    const auto n = [](int c) { return static_cast<size_t>(c); };
    TileSections sections(tile);
    size_t header, verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh;
    // The order is Detour's own and must not change, because each start follows from the sizes
    // before it. The chain stops at the first section that reaches past the end.
    if (!sections.next<dtMeshHeader>(1, header) || !sections.next<float>(3 * n(h.vertCount), verts) ||
        !sections.next<dtPoly>(n(h.polyCount), polys) || !sections.next<dtLink>(n(h.maxLinkCount), links) ||
        !sections.next<dtPolyDetail>(n(h.detailMeshCount), detailMeshes) ||
        !sections.next<float>(3 * n(h.detailVertCount), detailVerts) ||
        !sections.next<unsigned char>(4 * n(h.detailTriCount), detailTris) ||
        !sections.next<dtBVNode>(n(h.bvNodeCount), bvTree) ||
        !sections.next<dtOffMeshConnection>(n(h.offMeshConCount), offMesh))
        return -1;

    // Tallied for the link test below: 10 edges of which 2 are portals need room for 10 + 2 * 2 =
    // 14 links.
    size_t edges = 0, portals = 0;
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly p = sections.get<dtPoly>(polys, n(i));
        if (p.getType() != DT_POLYTYPE_GROUND || p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) return -1;
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return -1;
            // An edge marked DT_EXT_LINK leads to another tile. Otherwise 0 means no neighbour and
            // any other number is the polygon's index plus one: 5 names polygon 4 and needs at
            // least 5 polygons.
            if (p.neis[j] & DT_EXT_LINK) {
                if ((p.neis[j] & 0xff) > 7) return -1;  // the side of the tile it leads out of
                ++portals;
            } else if (p.neis[j] != 0 && p.neis[j] - 1 >= h.polyCount) {
                return -1;
            }
            ++edges;
        }
        const dtPolyDetail d = sections.get<dtPolyDetail>(detailMeshes, n(i));
        // Widened to size_t first: the bases are 32-bit unsigned, and one near the top of that
        // range could wrap round to a small sum.
        if (size_t{d.vertBase} + d.vertCount > n(h.detailVertCount) || size_t{d.triBase} + d.triCount > n(h.detailTriCount))
            return -1;
        // A detail triangle takes four bytes, three corners and its flags. Corner numbers first
        // count the polygon's own corners and then its detail vertices, so 5 corners with 2 detail
        // vertices allow 0 to 6.
        for (int t = 0; t < d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (sections.get<unsigned char>(detailTris, (size_t{d.triBase} + n(t)) * 4 + n(k)) >= p.vertCount + d.vertCount)
                    return -1;
    }
    // Detour links every edge inside the tile and up to two neighbours across each portal.
    if (n(h.maxLinkCount) < edges + 2 * portals) return -1;
    // A leaf holds a polygon index, an inner node a negative number that Detour negates to know
    // how far to skip ahead. The smallest int has no positive counterpart, so it is refused.
    for (int i = 0; i < h.bvNodeCount; ++i) {
        const dtBVNode node = sections.get<dtBVNode>(bvTree, n(i));
        if (node.i >= h.polyCount || node.i == std::numeric_limits<int>::min()) return -1;
    }
    (void)header, (void)verts, (void)links, (void)detailVerts, (void)offMesh;
    return h.polyCount;
}

// Gives back false so that a caller can report and return in one statement; `why` may be null.
bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

}  // namespace

std::uint64_t NavMeshFile::key(const NavGeometry& geometry, const NavBuildSettings& settings) {
    // Settings go in one by one, so a field added to NavBuildSettings must be added here too, or a
    // file made with another value of it would be accepted.
    Hash h;
    h.addValue(kFormatVersion);
    h.addValue(kTileVersion);
    h.addValue(settings.cellSize);
    h.addValue(settings.cellHeight);
    h.addValue(settings.agentRadius);
    h.addValue(settings.agentHeight);
    h.addValue(settings.maxClimb);
    h.addValue(settings.maxSlope);
    h.addValue(settings.tileCells);
    // The counts go in ahead of the arrays, so the key also fixes where the vertices end and the
    // indices begin.
    h.addValue(geometry.vertices.size());
    h.add(geometry.vertices.data(), geometry.vertices.size() * sizeof(Vec3));
    h.addValue(geometry.indices.size());
    h.add(geometry.indices.data(), geometry.indices.size() * sizeof(int));
    return h.value();
}

bool NavMeshFile::write(const NavMeshData& mesh, const std::filesystem::path& file, std::string* why,
                        std::uint64_t sourceKey) {
    // Everything is gathered in memory first, since the checksum at the end covers all of it.
    Writer w;
    w.bytes.insert(w.bytes.end(), std::begin(kMagic), std::end(kMagic));
    w.put(kFormatVersion);
    w.put(kTileVersion);
    // Hashes the geometry as layOut left it, while a reader hashes the caller's. The two agree for
    // geometry that layOut takes unchanged.
    w.put(key(mesh.geometry(), mesh.settings()));
    w.put(static_cast<std::int32_t>(mesh.tilesX()));
    w.put(static_cast<std::int32_t>(mesh.tilesZ()));
    for (int z = 0; z < mesh.tilesZ(); ++z)
        for (int x = 0; x < mesh.tilesX(); ++x) {
            const std::vector<unsigned char>& tile = mesh.tileData(x, z);
            // An empty tile is still written, as a size of 0 with no bytes, because the reader
            // finds a tile's place by counting.
            w.put(static_cast<std::uint32_t>(tile.size()));
            w.put(tile);
        }
    const NavGeometry& geometry = mesh.geometry();
    w.put(sourceKey);
    w.put(static_cast<std::uint64_t>(geometry.vertices.size()));
    for (const Vec3& v : geometry.vertices) w.put(v);
    w.put(static_cast<std::uint64_t>(geometry.indices.size()));
    for (int i : geometry.indices) w.put(i);
    Hash sum;
    // Summed before the checksum itself is put, so it covers exactly the bytes in front of it.
    sum.add(w.bytes.data(), w.bytes.size());
    w.put(sum.value());

    // Written beside the target and then renamed, so a write that fails halfway leaves the earlier
    // file as it was.
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        // The inner block closes the stream before the rename, so buffered bytes are handed over
        // by then.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(w.bytes.data()), static_cast<std::streamsize>(w.bytes.size()));
        if (!out.good()) return fail(why, "cannot write " + temporary.string());
    }
    std::error_code ec;
    // With an error code, a failed rename comes back as a reason instead of an exception.
    std::filesystem::rename(temporary, file, ec);
    if (ec) return fail(why, "cannot rename " + temporary.string() + " to " + file.string() + ": " + ec.message());
    return true;
}

// What a file holds, checked against its checksum and format but not yet
// against any geometry.
struct NavMeshFile::Contents {
    // `key` covers the geometry and settings the mesh was built with; `sourceKey` is the caller's
    // own number for the data behind that geometry.
    std::uint64_t key = 0, sourceKey = 0;
    std::int32_t tilesX = 0, tilesZ = 0;
    std::vector<std::vector<unsigned char>> tiles;  // row by row
    NavGeometry geometry;
};

bool NavMeshFile::parse(const std::filesystem::path& file, Contents& out, std::string& why) {
    // The reasons are worded to follow "the baked mesh ... is", which is how readOrBuild logs
    // them. After a refusal `out` may be partly filled.
    auto refused = [&why](std::string text) {
        why = std::move(text);
        return false;
    };
    std::string raw;
    switch (readWholeFile(file, raw)) {
        case WholeFileRead::Missing: return refused("missing");
        case WholeFileRead::Unreadable: return refused("unreadable");
        case WholeFileRead::Read: break;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(raw.data());
    const size_t length = raw.size();

    std::uint64_t stored = 0;
    // The length is tested first, so neither the compare nor the subtraction below can go wrong: 8
    // bytes of magic and 8 of checksum make 16 the least.
    if (length < sizeof kMagic + sizeof stored || std::memcmp(bytes, kMagic, sizeof kMagic) != 0)
        return refused("not a walking mesh file");
    // In a file of 100 bytes, the first 92 are summed and the last 8 hold the sum. The reader then
    // gets the 84 between the magic and the sum.
    const size_t body = length - sizeof stored;
    std::memcpy(&stored, bytes + body, sizeof stored);
    Hash sum;
    sum.add(bytes, body);
    // Comes before any field is read, so a damaged file is reported as damaged and not as some odd
    // value in it.
    if (sum.value() != stored) return refused("damaged or cut short (its checksum does not match)");

    Reader r(bytes + sizeof kMagic, body - sizeof kMagic);
    std::uint32_t format = 0, tileVersion = 0;
    // Evaluated left to right, in the order write put them.
    if (!r.get(format) || !r.get(tileVersion) || !r.get(out.key) || !r.get(out.tilesX) || !r.get(out.tilesZ))
        return refused("cut short in its header");
    if (format != kFormatVersion || tileVersion != kTileVersion)
        return refused("of another format (" + std::to_string(format) + "/" + std::to_string(tileVersion) + ")");
    // Tested before the resize below. The signs come first, because a negative number cast to 64
    // bits would be huge, and the product is taken in 64 bits so that it cannot wrap.
    if (out.tilesX < 0 || out.tilesZ < 0 || static_cast<std::uint64_t>(out.tilesX) * static_cast<std::uint64_t>(out.tilesZ) > (1u << 20))
        return refused("laid out as " + std::to_string(out.tilesX) + "x" + std::to_string(out.tilesZ) + " tiles");
    out.tiles.resize(static_cast<size_t>(out.tilesX) * static_cast<size_t>(out.tilesZ));
    for (int z = 0; z < out.tilesZ; ++z)
        for (int x = 0; x < out.tilesX; ++x) {
            std::uint32_t size = 0;
            const size_t i = static_cast<size_t>(z) * static_cast<size_t>(out.tilesX) + static_cast<size_t>(x);
            // The size comes from the file, but get compares it with the bytes left before it
            // copies any.
            if (!r.get(size) || !r.get(out.tiles[i], size))
                return refused("cut short at tile " + std::to_string(x) + "," + std::to_string(z));
        }
    std::uint64_t vertices = 0, indices = 0;
    if (!r.get(out.sourceKey) || !r.get(vertices) || !r.getArray(out.geometry.vertices, vertices) || !r.get(indices) ||
        !r.getArray(out.geometry.indices, indices))
        return refused("cut short in its geometry");
    // The fields must use up the body exactly; bytes left over mean the file was not laid out this
    // way.
    if (!r.atEnd()) return refused("longer than its tiles and geometry");
    return true;
}

std::shared_ptr<NavMeshData> NavMeshFile::fromContents(Contents& contents, NavGeometry& geometry,
                                                       const NavBuildSettings& settings, std::string& why) {
    auto refused = [&why](std::string text) -> std::shared_ptr<NavMeshData> {
        why = std::move(text);
        return nullptr;
    };
    // Compared before the geometry is moved, so this refusal leaves the caller's copy untouched.
    if (contents.key != NavMeshFile::key(geometry, settings)) return refused("made from other walkable geometry or settings");

    // Only the tiles come from the file; origin, heights, grid and triangle lists are worked out
    // again, as build does.
    std::shared_ptr<NavMeshData> data = NavMeshData::layOut(std::move(geometry), settings);
    // From here on the geometry lives in `data`, so a refusal must hand it back: readOrBuild goes
    // on to build from it.
    auto refuse = [&](std::string text) {
        geometry = std::move(data->geometry_);
        return refused(std::move(text));
    };
    const std::int32_t tilesX = contents.tilesX, tilesZ = contents.tilesZ;
    // The file's tiles are numbered by its own grid, so both grids must agree before x and z are
    // used on `data`.
    if (tilesX != data->tilesX() || tilesZ != data->tilesZ())
        return refuse("laid out as " + std::to_string(tilesX) + "x" + std::to_string(tilesZ) + " tiles, not " +
                      std::to_string(data->tilesX()) + "x" + std::to_string(data->tilesZ()));
    std::vector<std::vector<unsigned char>>& tiles = contents.tiles;
    // Polygon counts are not stored as such: the check reads them from each tile, and the second
    // pass needs them.
    std::vector<int> polygons(tiles.size(), 0);
    // All tiles are checked before the first is moved into the mesh.
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x) {
            const size_t i = static_cast<size_t>(z) * static_cast<size_t>(tilesX) + static_cast<size_t>(x);
            if (tiles[i].empty()) continue;
            polygons[i] = checkTile(tiles[i], x, z);
            if (polygons[i] < 0) return refuse("holding a bad tile at " + std::to_string(x) + "," + std::to_string(z));
            // build makes tiles only where there are triangles, so a tile on an empty place cannot
            // belong to this geometry.
            if (data->trianglesOf(x, z).empty())
                return refuse("holding tile " + std::to_string(x) + "," + std::to_string(z) + " where nothing is walkable");
        }
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x) {
            const size_t i = static_cast<size_t>(z) * static_cast<size_t>(tilesX) + static_cast<size_t>(x);
            // Going through keepTile brings the tile and polygon totals up as a build would, with
            // the same limit on polygons per tile.
            if (!tiles[i].empty()) data->keepTile(x, z, std::move(tiles[i]), polygons[i]);
        }
    return data;
}

std::shared_ptr<NavMeshData> NavMeshFile::readInto(const std::filesystem::path& file, NavGeometry& geometry,
                                                   const NavBuildSettings& settings, std::string& why) {
    Contents contents;
    // A file that fails here has not touched the caller's geometry.
    if (!parse(file, contents, why)) return nullptr;
    return fromContents(contents, geometry, settings, why);
}

std::shared_ptr<NavMeshData> NavMeshFile::readBakedInto(const std::filesystem::path& file, std::uint64_t sourceKey,
                                                        const NavBuildSettings& settings, std::string& why) {
    Contents contents;
    if (!parse(file, contents, why)) return nullptr;
    // Zero stands for no key given, so it matches nothing, not even a file that also holds 0.
    if (sourceKey == 0 || contents.sourceKey != sourceKey) {
        why = "baked from other data (key " + std::to_string(contents.sourceKey) + ", not " + std::to_string(sourceKey) + ")";
        return nullptr;
    }
    // The file's own geometry must give its key, so a mesh is never paired
    // with triangles it was not built from.
    NavGeometry geometry = std::move(contents.geometry);
    // The key is worked out with the caller's settings, so a file baked with other settings is
    // refused here as well.
    return fromContents(contents, geometry, settings, why);
}

std::shared_ptr<const NavMeshData> NavMeshFile::read(const std::filesystem::path& file, NavGeometry geometry,
                                                     const NavBuildSettings& settings, std::string* why) {
    std::string reason;
    auto data = readInto(file, geometry, settings, reason);
    // On success this empties the caller's string; on refusal it holds the reason and the result
    // is null.
    if (why) *why = reason;
    return data;
}

std::shared_ptr<const NavMeshData> NavMeshFile::readOrBuild(const std::filesystem::path& file, NavGeometry geometry,
                                                            const NavBuildSettings& settings) {
    std::string why;
    // A refused file leaves `geometry` usable, which the build below relies on.
    if (auto data = readInto(file, geometry, settings, why)) return data;
    const auto start = std::chrono::steady_clock::now();
    // The result is not written back, so the next call with the same refused file builds again.
    auto data = NavMeshData::build(std::move(geometry), settings);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    logWarning("navigation mesh: the baked mesh " + file.string() + " is " + why + "; built it instead (" +
               std::to_string(ms.count()) + " ms)");
    return data;
}

std::shared_ptr<const NavMeshData> NavMeshFile::read(const std::filesystem::path& file, std::uint64_t sourceKey,
                                                     const NavBuildSettings& settings, std::string* why) {
    std::string reason;
    auto data = readBakedInto(file, sourceKey, settings, reason);
    if (why) *why = reason;
    return data;
}

std::shared_ptr<const NavMeshData> NavMeshFile::readOrBuild(const std::filesystem::path& file, std::uint64_t sourceKey,
                                                            const std::function<NavGeometry()>& makeGeometry,
                                                            const NavBuildSettings& settings) {
    std::string why;
    // With a good file this returns before makeGeometry is called, so the cost of making the
    // geometry is saved too.
    if (auto data = readBakedInto(file, sourceKey, settings, why)) return data;
    // The time logged here includes makeGeometry, unlike in the overload that is given its
    // geometry.
    const auto start = std::chrono::steady_clock::now();
    auto data = NavMeshData::build(makeGeometry(), settings);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    logWarning("navigation mesh: the baked mesh " + file.string() + " is " + why + "; built it instead (" +
               std::to_string(ms.count()) + " ms)");
    return data;
}

}  // namespace kb
