#pragma once
// A scene object: name, tag, layer, active flag, transform and components.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace kb {

class Runtime;
class Scene;

/// Whether a message without any receiving component is an error.
enum class MessageOptions { RequireReceiver, DontRequireReceiver };

/// An object of a scene. Created through Runtime::createObject or a template;
/// destroyed through Runtime::destroy (at the end of the frame).
class GameObject : public Tracked {
public:
    GameObject(Runtime& runtime, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer index 0..31, tested by line-cast masks.
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; enable/disable hooks run in the subtree.
    void setActive(bool active);
    /// Destruction has been requested (it happens at the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Runtime& runtime() const { return runtime_; }
    Scene& scene() const { return *scene_; }

    /// Adds a component; its onCreate runs now, or when the current builder ends.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "addComponent: T is not a component");
        static_assert(DeclaresComponentType<T>,
                      "addComponent: the class does not start with its own KB_COMPONENT(ClassName); "
                      "without it the class would run under its parent's name and update hooks");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        owned->hooks_ = T::kbHookMask();
        attach(std::move(owned));
        return ref;
    }

    /// First component of type T on this object (destroy-requested ones included), or nullptr.
    template <class T>
    T* getComponent() const {
        // Game code asks an object with dozens of components (the bus) for the
        // same few every frame: the last answers stand until a component joins
        // or leaves, instead of a dynamic_cast over every component each time.
        const std::type_info* type = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.type == type) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        lookups_[nextLookup_] = {type, found};
        nextLookup_ = (nextLookup_ + 1) % kLookups;
        return found;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// First T on this object or a descendant, depth first; inactive objects
    /// are skipped unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (auto* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    /// First T on this object or an ancestor.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls the named operation on every component of this object that has it.
    /// Returns how many received it; with RequireReceiver none is an error line.
    int sendMessage(std::string_view operation, const Arg& arg = {},
                    MessageOptions options = MessageOptions::RequireReceiver);
    /// Like sendMessage on this object and every active descendant.
    int broadcastMessage(std::string_view operation, const Arg& arg = {},
                         MessageOptions options = MessageOptions::RequireReceiver);

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;

    void attach(std::unique_ptr<Component> component);
    void hierarchyChanged();
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject().collectInChildren<T>(out, includeInactive);
    }
    int deliver(std::string_view operation, const Arg& arg);

    Runtime& runtime_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;

    // getComponent's recent answers (type asked, component found or null),
    // cleared whenever components_ changes.
    struct Lookup {
        const std::type_info* type = nullptr;
        void* found = nullptr;  // the T* itself, so no base-class adjustment is lost
    };
    static constexpr unsigned char kLookups = 4;
    void forgetLookups() {
        lookups_ = {};
        nextLookup_ = 0;
    }
    mutable std::array<Lookup, kLookups> lookups_{};
    mutable unsigned char nextLookup_ = 0;
};

}  // namespace kb
