/*
 * Runs registered loaders on first use and remembers either the object or the failure. Loading
 * returns a kept object, gives up at once after an earlier failure, or calls the loader and turns
 * a standard exception into an error line. Unloading clears both memories but keeps the loader.
 * The JSON reader reports trouble by throwing, which suits loaders built on it.
 */
#include "platform/app/Resources.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kb {

Resources::Entry* Resources::find(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        logError("no resource named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return &it->second;
}

std::shared_ptr<void> Resources::loadEntry(std::string_view name, Entry& e) {
    if (e.loaded) return e.loaded;
    if (e.failed) return nullptr;
    try {
        e.loaded = e.load();
        if (!e.loaded) logError("resource \"" + std::string(name) + "\" loaded as nothing");
    } catch (const std::exception& ex) {
        logError("resource \"" + std::string(name) + "\" failed to load: " + ex.what());
        e.loaded.reset();
    }
    // A null result counts as a failure too, so later loads return null without running the loader
    // or logging again.
    e.failed = !e.loaded;
    return e.loaded;
}

void Resources::unload(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return;
    it->second.loaded.reset();
    it->second.failed = false;
}

nlohmann::json Resources::readJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    try {
        return nlohmann::json::parse(s);
    } catch (const nlohmann::json::parse_error& ex) {
        // Turn the byte offset into a line and column a person can find.
        size_t line = 1, column = 1;
        const size_t upto = std::min<size_t>(ex.byte > 0 ? ex.byte - 1 : 0, s.size());
        for (size_t i = 0; i < upto; ++i) {
            if (s[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw std::runtime_error(file.string() + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                                 ex.what());
    }
}

}  // namespace kb
