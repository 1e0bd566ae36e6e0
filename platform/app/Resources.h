#pragma once
// Resources loaded by name, as the game's shipped settings object
// ("GameplaySettings") is. Content registers a loader per name; the first load
// runs it and keeps the object, so every later load returns the same one.

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Subsystem.h"

namespace kb {

class Runtime;

class Resources : public Subsystem {
public:
    explicit Resources(Runtime&) {}

    /// Registers a loader of T under a name (replacing any earlier one and
    /// forgetting what it had loaded). The loader may throw: the load then
    /// fails with an error line naming the resource.
    template <class T>
    void add(const std::string& name, std::function<std::shared_ptr<T>()> loader) {
        Entry e;
        e.type = std::type_index(typeid(T));
        e.load = [loader = std::move(loader)]() -> std::shared_ptr<void> { return loader(); };
        entries_[name] = std::move(e);
    }

    /// Registers a resource read from a JSON file by a parse function. A missing
    /// or malformed file fails the load with an error line naming the file and
    /// the place.
    template <class T>
    void addJsonFile(const std::string& name, std::filesystem::path file,
                     std::function<T(const nlohmann::json&)> parse) {
        add<T>(name, [file = std::move(file), parse = std::move(parse)] {
            return std::make_shared<T>(parse(readJsonFile(file)));
        });
    }

    /// The resource of that name as T; nullptr (and an error line) when no such
    /// resource exists, it holds another type, or its loader failed.
    template <class T>
    std::shared_ptr<T> load(std::string_view name) {
        Entry* e = find(name);
        if (!e) return nullptr;
        if (e->type != std::type_index(typeid(T))) {
            logError("resource \"" + std::string(name) + "\" is not of the type asked for");
            return nullptr;
        }
        return std::static_pointer_cast<T>(loadEntry(name, *e));
    }

    /// True when a loader of that name is registered.
    bool contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }
    /// Forgets a loaded object (the next load runs the loader again).
    void unload(std::string_view name);

    /// Reads and parses a JSON file; throws std::runtime_error naming the file
    /// (and the line and column of a syntax error).
    static nlohmann::json readJsonFile(const std::filesystem::path& file);

private:
    struct Entry {
        std::type_index type = std::type_index(typeid(void));
        std::function<std::shared_ptr<void>()> load;
        std::shared_ptr<void> loaded;
        bool failed = false;  // reported once; loaded again only after add or unload
    };

    Entry* find(std::string_view name);
    std::shared_ptr<void> loadEntry(std::string_view name, Entry& e);

    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace kb
