// A walking mesh kept in a file: read back it is the mesh that was built, byte
// for byte and path for path, carves included; a file that is missing, cut
// short, damaged, made from other geometry or settings, or holding a bad tile
// is refused with a reason, and readOrBuild then builds the mesh and says so;
// no change to a file, checksum forged or not, crashes a walker's query.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshFile.h"
#include "tests/platform/navigation/NavTestKit.h"
#include "tests/platform/store/TempFolder.h"

namespace {

using kb::NavPathStatus;
using kb::Vec3;

/// An L of floor over two tiles, with a raised step on the far tile.
kb::NavGeometry lFloor() {
    kb::NavGeometry g;
    kbtest::floorQuad(g, 0, 0, 50, 8);
    kbtest::floorQuad(g, 42, 8, 50, 30);
    kbtest::floorQuad(g, 44, 30, 48, 34, 0.2f);
    return g;
}

void expectSameTiles(const kb::NavMeshData& a, const kb::NavMeshData& b) {
    ASSERT_EQ(a.tilesX(), b.tilesX());
    ASSERT_EQ(a.tilesZ(), b.tilesZ());
    EXPECT_EQ(a.builtTiles(), b.builtTiles());
    EXPECT_EQ(a.polygonCount(), b.polygonCount());
    for (int z = 0; z < a.tilesZ(); ++z)
        for (int x = 0; x < a.tilesX(); ++x) {
            EXPECT_EQ(a.tileData(x, z), b.tileData(x, z)) << "tile " << x << "," << z;
            EXPECT_EQ(a.trianglesOf(x, z), b.trianglesOf(x, z)) << "tile " << x << "," << z;
        }
}

std::vector<Vec3> pathOn(kb::NavMesh& mesh) {
    std::vector<Vec3> path;
    EXPECT_EQ(mesh.findPath({2, 0, 4}, {46, 0.2f, 32}, &path), NavPathStatus::Complete);
    return path;
}

// The file's own checksum (its last eight bytes) made again over a changed
// body, so that a change inside a tile reaches the tile checks.
void reseal(std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    const size_t body = bytes.size() - 8;
    size_t i = 0;
    for (; i + 8 <= body; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    for (; i < body; ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    std::memcpy(bytes.data() + body, &h, 8);
}

TEST(NavMeshFile, ReadsBackTheBuiltMeshByteForByteAndFindsTheSamePathsCarvedOrNot) {
    kbtest::TempFolder folder;
    const auto file = folder / "floor.navmesh";
    auto built = kb::NavMeshData::build(lFloor());
    ASSERT_GE(built->builtTiles(), 2);
    std::string why;
    ASSERT_TRUE(kb::NavMeshFile::write(*built, file, &why)) << why;
    EXPECT_FALSE(std::filesystem::exists(folder / "floor.navmesh.part")) << "the temporary file is renamed";

    auto read = kb::NavMeshFile::read(file, lFloor(), {}, &why);
    ASSERT_TRUE(read) << why;
    expectSameTiles(*built, *read);

    kb::NavMesh fromBuild(built), fromFile(read);
    const std::vector<Vec3> straight = pathOn(fromBuild);
    EXPECT_EQ(straight, pathOn(fromFile));
    // A box over part of the corridor (walked round), then one across the L (no way through).
    kb::NavCarve aside, across;
    aside.footprint = {{20, 0, -1}, {24, 0, -1}, {24, 0, 5}, {20, 0, 5}};
    across.footprint = {{40, 0, 10}, {52, 0, 10}, {52, 0, 14}, {40, 0, 14}};
    aside.top = across.top = 0.5f;
    fromBuild.addCarve(aside);
    fromFile.addCarve(aside);
    const std::vector<Vec3> round = pathOn(fromBuild);
    EXPECT_NE(round, straight) << "the carve is in the way";
    EXPECT_EQ(round, pathOn(fromFile));
    fromBuild.addCarve(across);
    fromFile.addCarve(across);
    EXPECT_EQ(fromBuild.findPath({2, 0, 4}, {46, 0.2f, 32}), NavPathStatus::Partial) << "the box cuts the L";
    EXPECT_EQ(fromFile.findPath({2, 0, 4}, {46, 0.2f, 32}), NavPathStatus::Partial);
}

TEST(NavMeshFile, RefusesEveryBadFileWithAReasonAndReadOrBuildBuildsInstead) {
    kbtest::TempFolder folder;
    const auto good = folder / "good.navmesh";
    auto built = kb::NavMeshData::build(lFloor());
    ASSERT_TRUE(kb::NavMeshFile::write(*built, good));
    const std::string bytes = kbtest::TempFolder::readFile(good);
    ASSERT_GT(bytes.size(), 200u);
    // Past the header (magic, versions, key, grid: 32 bytes) and the first
    // tile's size, the first tile's Detour header begins; its x sits 8 bytes in.
    const size_t firstTile = 36, tileX = firstTile + 8;

    kb::NavGeometry moved = lFloor();
    moved.vertices[0].x += 0.01f;
    kb::NavBuildSettings wider;
    wider.agentRadius = 0.5f;

    struct Case {
        const char* name;
        std::string contents;  // what the file holds (ignored when absent)
        bool absent;
        kb::NavGeometry geometry;
        kb::NavBuildSettings settings;
        const char* reason;
    };
    std::string flipped = bytes;
    flipped[firstTile + 100] = static_cast<char>(flipped[firstTile + 100] ^ 0x40);
    std::string badTile = bytes;
    badTile[tileX] = 7;  // a tile claiming another place in the grid
    reseal(badTile);
    std::string longer = bytes.substr(0, bytes.size() - 8) + "extra!!!" + bytes.substr(bytes.size() - 8);
    reseal(longer);
    const Case cases[] = {
        {"missing", "", true, lFloor(), {}, "missing"},
        {"empty", "", false, lFloor(), {}, "not a walking mesh file"},
        {"text", "this is not a mesh at all, only words", false, lFloor(), {}, "not a walking mesh file"},
        {"header only", bytes.substr(0, 20), false, lFloor(), {}, "checksum"},
        {"cut in a tile", bytes.substr(0, firstTile + 300), false, lFloor(), {}, "checksum"},
        {"cut before its checksum", bytes.substr(0, bytes.size() - 3), false, lFloor(), {}, "checksum"},
        {"a flipped bit", flipped, false, lFloor(), {}, "checksum"},
        {"a tile out of place", badTile, false, lFloor(), {}, "bad tile at 0,0"},
        {"trailing bytes", longer, false, lFloor(), {}, "longer than its tiles"},
        {"other geometry", bytes, false, moved, {}, "other walkable geometry"},
        {"other settings", bytes, false, lFloor(), wider, "other walkable geometry or settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder / (std::string(c.name) + ".navmesh");
        if (!c.absent) kbtest::TempFolder::writeFile(file, c.contents);
        std::string why;
        EXPECT_EQ(kb::NavMeshFile::read(file, c.geometry, c.settings, &why), nullptr);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;

        kb::LogCapture capture;
        auto rebuilt = kb::NavMeshFile::readOrBuild(file, c.geometry, c.settings);
        ASSERT_TRUE(rebuilt);
        EXPECT_TRUE(capture.contains(file.string(), kb::LogLevel::Warning)) << "the log names the file";
        EXPECT_TRUE(capture.contains(c.reason, kb::LogLevel::Warning));
        expectSameTiles(*kb::NavMeshData::build(c.geometry, c.settings), *rebuilt);
    }

    kb::LogCapture quiet;
    auto fromGood = kb::NavMeshFile::readOrBuild(good, lFloor());
    expectSameTiles(*built, *fromGood);
    EXPECT_TRUE(quiet.lines().empty()) << "a good file is read without a word";
}

// A file written with the key of the data its geometry came from is read by
// that key alone: the geometry comes back from the file with the tiles. Any
// other key (or none) is refused with a reason, and readOrBuild then makes
// the geometry and builds, saying so.
TEST(NavMeshFile, ABakedFileIsReadByItsSourceKeyAndRefusedForAnyOther) {
    kbtest::TempFolder folder;
    const auto baked = folder / "baked.navmesh";
    const auto unkeyed = folder / "unkeyed.navmesh";
    auto built = kb::NavMeshData::build(lFloor());
    ASSERT_TRUE(kb::NavMeshFile::write(*built, baked, nullptr, 42));
    ASSERT_TRUE(kb::NavMeshFile::write(*built, unkeyed));

    std::string why;
    auto read = kb::NavMeshFile::read(baked, std::uint64_t{42}, {}, &why);
    ASSERT_TRUE(read) << why;
    expectSameTiles(*built, *read);
    EXPECT_EQ(read->geometry().vertices, built->geometry().vertices);
    EXPECT_EQ(read->geometry().indices, built->geometry().indices);
    kb::NavMesh mesh(read);
    kb::NavMesh fresh(built);
    EXPECT_EQ(pathOn(mesh), pathOn(fresh));

    kb::NavBuildSettings wider;
    wider.agentRadius = 0.5f;
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::uint64_t key;
        kb::NavBuildSettings settings;
        const char* reason;
    };
    const Case cases[] = {
        {"another source", baked, 43, {}, "baked from other data"},
        {"no key asked for", baked, 0, {}, "baked from other data"},
        {"written without a key", unkeyed, 42, {}, "baked from other data"},
        {"other settings", baked, 42, wider, "other walkable geometry or settings"},
        {"missing", folder / "none.navmesh", 42, {}, "missing"},
    };
    kb::NavGeometry moved = lFloor();
    moved.vertices[0].x += 0.01f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kb::NavMeshFile::read(c.file, c.key, c.settings, &why), nullptr);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;

        kb::LogCapture capture;
        int made = 0;
        auto rebuilt = kb::NavMeshFile::readOrBuild(c.file, c.key, [&] {
            ++made;
            return moved;
        }, c.settings);
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(made, 1);
        EXPECT_TRUE(capture.contains(c.file.string(), kb::LogLevel::Warning)) << "the log names the file";
        EXPECT_TRUE(capture.contains(c.reason, kb::LogLevel::Warning));
        expectSameTiles(*kb::NavMeshData::build(moved, c.settings), *rebuilt);
    }

    kb::LogCapture quiet;
    int made = 0;
    auto fromBaked = kb::NavMeshFile::readOrBuild(baked, 42, [&] {
        ++made;
        return lFloor();
    });
    expectSameTiles(*built, *fromBaked);
    EXPECT_EQ(made, 0) << "a good file needs no geometry made";
    EXPECT_TRUE(quiet.lines().empty()) << "a good file is read without a word";
}

// A file changed inside its tiles behind a forged checksum (as no accident
// makes one) is refused or, when what changed Detour does not follow (a
// height, a bound), read; either way the mesh walks without a crash.
TEST(NavMeshFile, ChangedTilesBehindAForgedChecksumNeverLeadDetourOutsideTheData) {
    kbtest::TempFolder folder;
    const auto good = folder / "good.navmesh";
    ASSERT_TRUE(kb::NavMeshFile::write(*kb::NavMeshData::build(lFloor()), good));
    const std::string bytes = kbtest::TempFolder::readFile(good);
    const auto file = folder / "forged.navmesh";
    std::mt19937 draw(11);
    int refused = 0;
    kb::LogCapture quiet;
    for (int i = 0; i < 300; ++i) {
        std::string forged = bytes;
        for (int flips = 1 + static_cast<int>(draw() % 3); flips > 0; --flips)
            forged[32 + draw() % (forged.size() - 40)] = static_cast<char>(draw());
        reseal(forged);
        kbtest::TempFolder::writeFile(file, forged);
        auto data = kb::NavMeshFile::read(file, lFloor());
        if (!data) {
            ++refused;
            continue;
        }
        kb::NavMesh mesh(data);
        std::vector<Vec3> path;
        mesh.findPath({2, 0, 4}, {46, 0.2f, 32}, &path);
        mesh.findPath({46, 0.2f, 32}, {20, 0, 6}, &path);
    }
    EXPECT_GT(refused, 30) << "the tile checks refuse what would mislead Detour";
}

}  // namespace
