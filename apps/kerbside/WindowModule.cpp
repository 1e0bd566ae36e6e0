#include "apps/kerbside/WindowModule.h"

#include <dlfcn.h>

#include "platform/app/InstallFolders.h"
#include "platform/core/Log.h"

namespace kerbside {
namespace {

using CreateWindow = GameWindow* (*)(const kb::WindowOptions*);

/// The factory of the loaded module; loaded once and never unloaded (SDL and
/// the GL driver keep state and exit handlers of their own).
CreateWindow loadFactory(std::string& error) {
    static CreateWindow factory = nullptr;
    if (factory) return factory;
    std::string tried;
    for (const auto& file : windowModuleCandidates(kb::executablePath())) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            tried += "; " + file.string() + ": not found";
            continue;
        }
        // RTLD_NOW: a module that does not fit this executable fails here, with the missing name.
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = dlerror();
            tried += "; " + file.string() + ": " + (why ? why : "cannot be loaded");
            continue;
        }
        void* entry = dlsym(module, kWindowModuleEntry);
        if (!entry) {
            tried += "; " + file.string() + ": no " + kWindowModuleEntry;
            dlclose(module);
            continue;
        }
        factory = reinterpret_cast<CreateWindow>(entry);
        kb::logVerbose("window module " + file.string());
        return factory;
    }
    error = std::string("the window module ") + kWindowModuleFile + " cannot be loaded (a headless run needs none: --headless)" + tried;
    return nullptr;
}

}  // namespace

std::vector<std::filesystem::path> windowModuleCandidates(const std::filesystem::path& executable) {
    if (executable.empty()) return {};
    const auto folder = executable.parent_path();
    return {folder / kWindowModuleFile, folder.parent_path() / "lib" / "kerbside" / kWindowModuleFile};
}

std::unique_ptr<GameWindow> makeGameWindow(const kb::WindowOptions& options, std::string& error) {
    CreateWindow factory = loadFactory(error);
    if (!factory) return nullptr;
    return std::unique_ptr<GameWindow>(factory(&options));
}

}  // namespace kerbside
