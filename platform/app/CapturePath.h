#pragma once
// Where a screen capture may be written: only inside the data folder. The file
// name comes from content or a developer tool, so it is confined here.

#include <filesystem>
#include <optional>
#include <string_view>

namespace kb {

/// The path of a capture file name inside the data folder, or nothing (with an
/// error line) when the name is empty, absolute, holds a ".." part or a control
/// character, names a folder, or reaches outside the folder through a link.
std::optional<std::filesystem::path> resolveCapturePath(const std::filesystem::path& dataFolder,
                                                        std::string_view fileName);

}  // namespace kb
