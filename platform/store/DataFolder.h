#pragma once
// The persistent-data folder: where the preference store and screenshots live.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kb {

/// File name of the preference store inside the data folder.
inline constexpr std::string_view kPreferenceFileName = "prefs.sqlite";
/// Environment variable that names the data folder, below a command-line override.
inline constexpr const char* kDataFolderEnv = "KERBSIDE_DATA_DIR";

/// The data folder: the override if given, else $KERBSIDE_DATA_DIR, else
/// $XDG_DATA_HOME/kerbside, else $HOME/.local/share/kerbside. An empty override or
/// variable counts as unset, and a relative XDG_DATA_HOME is ignored (as the XDG rules
/// say). Relative overrides are made absolute. Empty when no home folder can be found.
std::filesystem::path resolveDataFolder(const std::optional<std::filesystem::path>& override = std::nullopt);

/// Creates the folder if needed and checks that a file can be made in it; false with
/// a message naming the folder otherwise.
bool ensureDataFolder(const std::filesystem::path& folder, std::string& error);

/// The preference store file of a data folder.
inline std::filesystem::path preferenceFile(const std::filesystem::path& folder) {
    return folder / kPreferenceFileName;
}

}  // namespace kb
