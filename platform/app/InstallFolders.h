#pragma once
// Where an installed game finds its own files: beside the executable, in
// <prefix>/bin/../share/<game>, so an installed tree can be moved anywhere.

#include <filesystem>

namespace kb {

/// The running executable (empty when the system cannot tell).
std::filesystem::path executablePath();

/// Where an installed game's shared files (data, fonts) lie beside the
/// executable; it exists only when the executable runs from an installed
/// tree (empty when the executable is unknown).
std::filesystem::path shareFolder();

/// True when the running executable lies inside the folder (both resolved).
bool executableLiesUnder(const std::filesystem::path& folder);

}  // namespace kb
