#pragma once
// Object templates: builders registered by name that make a fresh object tree.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

class GameObject;
class Runtime;

/// Builds one object tree and returns its root.
using TemplateBuilder = std::function<GameObject&(Runtime&)>;

/// Templates by exact name.
class TemplateRegistry {
public:
    /// Registers (or replaces) a template.
    void add(std::string name, TemplateBuilder builder);
    const TemplateBuilder* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::string name;
        TemplateBuilder builder;
    };
    std::vector<Entry> entries_;
};

}  // namespace kb
