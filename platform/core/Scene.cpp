/*
 * Lists a scene's parentless objects and keeps scene builders in a vector searched linearly by
 * case-blind name, so a name has one entry.
 */
#include "platform/core/Scene.h"

#include <cctype>

#include "platform/core/GameObject.h"

namespace kb {

// Defined here because destroying the owned objects needs the complete GameObject, which the
// header only forward-declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for most negative values, so chars pass through unsigned char first.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void SceneRegistry::add(std::string name, SceneBuilder builder) {
    for (auto& e : entries_) {
        if (equalsIgnoreCase(e.name, name)) {
            // Keeps the entry's place in names() but takes the new spelling: "menu" over "Menu"
            // lists "menu".
            e = {std::move(name), std::move(builder)};
            return;
        }
    }
    entries_.push_back({std::move(name), std::move(builder)});
}

const SceneRegistry::Entry* SceneRegistry::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (equalsIgnoreCase(e.name, name)) return &e;
    return nullptr;
}

std::optional<std::string> SceneRegistry::canonicalName(std::string_view name) const {
    if (auto* e = find(name)) return e->name;
    return std::nullopt;
}

// Points into entries_, so use it before the next add, which may reallocate; null for an unknown
// name.
const SceneBuilder* SceneRegistry::builder(std::string_view name) const {
    auto* e = find(name);
    return e ? &e->builder : nullptr;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

}  // namespace kb
