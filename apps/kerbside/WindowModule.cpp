#include "apps/kerbside/WindowModule.h"

#include <dlfcn.h>

#include <future>

#include "platform/app/InstallFolders.h"
#include "platform/core/Log.h"

namespace kerbside {
namespace {

using CreateWindow = GameWindow* (*)(const kb::WindowOptions*);

/// The module's factory and the file it came from, or why none could be loaded.
struct LoadedModule {
    CreateWindow factory = nullptr;
    std::string file;
    std::string error;
};

/// Loads the first candidate that fits. Never unloaded: SDL and the GL
/// driver keep state and exit handlers of their own. Runs on a thread of its
/// own (see preloadWindowModule), so it touches nothing of the game.
LoadedModule loadModule(std::vector<std::filesystem::path> candidates) {
    LoadedModule loaded;
    std::string tried;
    for (const auto& file : candidates) {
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
        loaded.factory = reinterpret_cast<CreateWindow>(entry);
        loaded.file = file.string();
        return loaded;
    }
    loaded.error = std::string("the window module ") + kWindowModuleFile +
                   " cannot be loaded (a headless run needs none: --headless)" + tried;
    return loaded;
}

/// The load under way or done (only the main thread starts or reads it).
std::shared_future<LoadedModule>& moduleLoad() {
    static std::shared_future<LoadedModule> load;
    return load;
}

}  // namespace

std::vector<std::filesystem::path> windowModuleCandidates(const std::filesystem::path& executable) {
    if (executable.empty()) return {};
    const auto folder = executable.parent_path();
    return {folder / kWindowModuleFile, folder.parent_path() / "lib" / "kerbside" / kWindowModuleFile};
}

void preloadWindowModule() {
    if (moduleLoad().valid()) return;
    moduleLoad() = std::async(std::launch::async, loadModule, windowModuleCandidates(kb::executablePath())).share();
}

std::unique_ptr<GameWindow> makeGameWindow(const kb::WindowOptions& options, std::string& error) {
    preloadWindowModule();
    const LoadedModule& loaded = moduleLoad().get();
    if (!loaded.factory) {
        error = loaded.error;
        return nullptr;
    }
    static bool logged = false;
    if (!logged) kb::logVerbose("window module " + loaded.file);
    logged = true;
    return std::unique_ptr<GameWindow>(loaded.factory(&options));
}

}  // namespace kerbside
