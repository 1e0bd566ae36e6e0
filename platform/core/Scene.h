#pragma once
// Scenes: the set of objects that is open, the registry of scene builders by
// name, and the progress of an asynchronous load.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TextCompare.h"

namespace kb {

class GameObject;
class Runtime;

/// The objects of one open scene (or of the scene of kept objects). Owns them.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    /// Every object of the scene in creation order (children included).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// Objects without a parent, in creation order.
    std::vector<GameObject*> rootObjects() const;

private:
    friend class Runtime;
    friend class GameObject;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

/// Builds the objects of a scene into the runtime's open scene.
using SceneBuilder = std::function<void(Runtime&)>;

/// Scene builders by name; names compare without regard to letter case.
class SceneRegistry {
public:
    /// Registers (or replaces) a scene.
    void add(std::string name, SceneBuilder builder);
    /// The registered spelling of a name, if the scene exists.
    std::optional<std::string> canonicalName(std::string_view name) const;
    const SceneBuilder* builder(std::string_view name) const;
    /// Registered names in registration order.
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    const Entry* find(std::string_view name) const;
    std::vector<Entry> entries_;
};

/// Progress of an asynchronous scene load. Progress rises over frames to 0.9;
/// the scene then opens at the end of the first frame where activation is allowed.
class AsyncSceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// The name was unknown: nothing will load.
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return sceneName_; }
    bool allowSceneActivation() const { return allow_; }
    void setAllowSceneActivation(bool allow) { allow_ = allow; }

private:
    friend class Runtime;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allow_ = true;
};

}  // namespace kb
