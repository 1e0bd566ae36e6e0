#pragma once
// Reading a data file whole: the game's files (the city's walking mesh, the
// JSON data) are read once and parsed from memory.

#include <filesystem>
#include <string>

namespace kb {

/// How a whole-file read ended.
enum class WholeFileRead { Read, Missing, Unreadable };

/// Reads `file` into `bytes` in one piece, sized from the file first (not
/// grown while reading, so no copy of it is made and dropped on the way).
/// `Missing` when it cannot be opened; `Unreadable` when it is no regular
/// file or a read fails (`bytes` then empty). `errno` says why either way.
WholeFileRead readWholeFile(const std::filesystem::path& file, std::string& bytes);

}  // namespace kb
