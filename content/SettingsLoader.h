#pragma once
// The shipped settings object "GameplaySettings", read from
// content/data/settings.json and offered to the game as a resource.

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/QENTGameplaySettings.h"

namespace kb {
class Runtime;
}

namespace content {

/// Reads a settings document; throws ContentError naming the file and field.
kerbside::QENTGameplaySettings parseGameplaySettings(const nlohmann::json& doc,
                                                     const std::string& fileName = "settings.json");

/// Registers the resource "GameplaySettings" as read from a settings file
/// (by default the shipped one). It is read on first use; a missing or bad
/// file leaves the game on the settings defaults, with a log line. With
/// levelsThatExist > 0, a level count above it is cut to it (with a warning):
/// the game must not unlock or offer a level that has no content.
void registerGameplaySettings(kb::Runtime& rt, const std::filesystem::path& file, int levelsThatExist = 0);
void registerGameplaySettings(kb::Runtime& rt, int levelsThatExist = 0);

}  // namespace content
