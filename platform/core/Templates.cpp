/*
 * Keeps object builders in a list searched front to back by exact name; adding a known name swaps
 * its builder in place, so names stay unique.
 */
#include "platform/core/Templates.h"

namespace kb {

void TemplateRegistry::add(std::string name, TemplateBuilder builder) {
    for (auto& e : entries_) {
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    }
    entries_.push_back({std::move(name), std::move(builder)});
}

// The pointer aims into the vector, so a later add may invalidate it.
const TemplateBuilder* TemplateRegistry::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e.builder;
    return nullptr;
}

std::vector<std::string> TemplateRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

}  // namespace kb
