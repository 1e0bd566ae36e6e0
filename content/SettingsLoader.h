#pragma once
// The shipped settings object "GameplaySettings", read from
// content/data/settings.json and offered to the game as a resource. A bad
// file stops the game like every other data file; it never half-loads.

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

/// Reads and checks a settings file; throws ContentError naming the file and
/// the field.
kerbside::QENTGameplaySettings loadGameplaySettings(const std::filesystem::path& file);

/// Registers the resource "GameplaySettings" holding these settings.
void registerGameplaySettings(kb::Runtime& rt, const kerbside::QENTGameplaySettings& settings);
/// Reads a settings file (by default the shipped one) and registers it; a
/// missing or bad file throws ContentError before anything is registered.
void registerGameplaySettings(kb::Runtime& rt, const std::filesystem::path& file);
void registerGameplaySettings(kb::Runtime& rt);

}  // namespace content
