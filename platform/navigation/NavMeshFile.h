#pragma once
// A built walking mesh kept in a file, so a run can read its tiles instead of
// voxelising the same triangles again. The file names the geometry and build
// settings it was made from (a key over both); a file made from anything else,
// or damaged, is refused and the mesh is built as before. The tiles read back
// are the bytes the build made, so walkers find exactly the same paths.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/navigation/NavBuildSettings.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshData.h"

namespace kb {

class NavMeshFile {
public:
    /// Names geometry and settings (and the tile format): equal keys, equal meshes.
    static std::uint64_t key(const NavGeometry& geometry, const NavBuildSettings& settings);

    /// Writes the mesh (through a temporary file, so a reader never sees half
    /// of one); false, with `why`, when it cannot be written.
    /// `sourceKey` names the data the geometry was made from (a city, say),
    /// so a reader that has that data can check the file without making the
    /// geometry again (see the read and readOrBuild that take one).
    static bool write(const NavMeshData& mesh, const std::filesystem::path& file, std::string* why = nullptr,
                      std::uint64_t sourceKey = 0);

    /// The mesh in the file when it was written for exactly this geometry and
    /// these settings; otherwise null, and `why` says what was wrong with it.
    static std::shared_ptr<const NavMeshData> read(const std::filesystem::path& file, NavGeometry geometry,
                                                   const NavBuildSettings& settings = {}, std::string* why = nullptr);

    /// read(), or a build when the file is missing, made from other geometry
    /// or damaged (said in one log line).
    static std::shared_ptr<const NavMeshData> readOrBuild(const std::filesystem::path& file, NavGeometry geometry,
                                                          const NavBuildSettings& settings = {});

    /// The mesh in the file, with the geometry the file holds, when it was
    /// written with this (non-zero) source key and these settings; otherwise
    /// null, and `why` says what was wrong with it.
    static std::shared_ptr<const NavMeshData> read(const std::filesystem::path& file, std::uint64_t sourceKey,
                                                   const NavBuildSettings& settings = {}, std::string* why = nullptr);

    /// That read(), or a build from makeGeometry() when the file is missing,
    /// baked from other data or damaged (said in one log line).
    static std::shared_ptr<const NavMeshData> readOrBuild(const std::filesystem::path& file, std::uint64_t sourceKey,
                                                          const std::function<NavGeometry()>& makeGeometry,
                                                          const NavBuildSettings& settings = {});

private:
    struct Contents;
    static bool parse(const std::filesystem::path& file, Contents& out, std::string& why);
    static std::shared_ptr<NavMeshData> readBakedInto(const std::filesystem::path& file, std::uint64_t sourceKey,
                                                      const NavBuildSettings& settings, std::string& why);
    /// The mesh from a parsed file's tiles and `geometry` (its key checked first).
    static std::shared_ptr<NavMeshData> fromContents(Contents& contents, NavGeometry& geometry,
                                                     const NavBuildSettings& settings, std::string& why);
    /// Reads into a fresh layout of `geometry`; on a refusal the geometry is
    /// handed back untouched, so the caller can still build from it.
    static std::shared_ptr<NavMeshData> readInto(const std::filesystem::path& file, NavGeometry& geometry,
                                                 const NavBuildSettings& settings, std::string& why);
};

}  // namespace kb
