#pragma once
// The one reader of the game's JSON data files (city, levels, buses,
// settings). It is stricter than a plain parse: a key given twice in one
// object, a number too large for any type and a folder or unreadable file in
// place of a data file are errors, reported like every other data fault as
// a ContentError "FILE: PATH.TO.FIELD: what is wrong".

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace content::json {

/// Parses the text of a data file; fileName labels the messages.
nlohmann::json parse(std::string_view text, const std::string& fileName);

/// Reads and parses a data file; messages name it by its path.
nlohmann::json readFile(const std::filesystem::path& file);

}  // namespace content::json
