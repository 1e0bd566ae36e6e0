#pragma once
// Loads the window module (kerbside-window.so, beside the executable or in
// <prefix>/lib/kerbside) the first time a window is asked for. Only window
// runs pay for SDL2, OpenGL and the libraries they bring.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/kerbside/GameWindow.h"
#include "frontend/WindowApp.h"  // WindowOptions only: plain settings, no SDL

namespace kerbside {

/// The module's file name.
inline constexpr const char* kWindowModuleFile = "kerbside-window.so";
/// The name of the module's factory, `GameWindow* (const kb::WindowOptions*)`.
inline constexpr const char* kWindowModuleEntry = "kerbsideCreateWindow";

/// Where the module is looked for, in order: beside the executable (the
/// build tree), then the install tree's lib/kerbside.
std::vector<std::filesystem::path> windowModuleCandidates(const std::filesystem::path& executable);

/// Starts loading the module on a thread of its own, so that the libraries
/// it brings load while the game reads its data (a window run calls this as
/// soon as it knows it will open a window). Later calls do nothing.
void preloadWindowModule();

/// A window from the module, loading it first if no preload started it (or
/// waiting for the preload); null with `error` set
/// (the files tried and why each failed) when the module cannot be loaded.
std::unique_ptr<GameWindow> makeGameWindow(const kb::WindowOptions& options, std::string& error);

}  // namespace kerbside
