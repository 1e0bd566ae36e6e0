/*
 * Carries activation down the transform tree and delivers operations by name to an object's
 * components. Each object caches whether it is active in the hierarchy, worked out from its own
 * flag and its parent's cached value, so changes must run from parent to child. Message delivery
 * reads the same cached value.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kb {

GameObject::GameObject(Runtime& runtime, Scene& scene, std::string name)
    : runtime_(runtime), scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    hierarchyChanged();
}

void GameObject::hierarchyChanged() {
    Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        // Stored before the runtime is told, so that code it runs sees the new state, and before
        // the children read it below.
        activeInHierarchy_ = now;
        runtime_.activationChanged(*this);
    }
    // Snapshot: a hook above may re-parent children.
    auto children = transform_.children();
    // Children are visited even when nothing changed here; one whose own flag is off stays
    // inactive and raises no notification.
    for (Transform* c : children) c->gameObject().hierarchyChanged();
}

void GameObject::attach(std::unique_ptr<Component> component) {
    // Taken before the move below, which leaves the pointer empty.
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    forgetLookups();
    runtime_.componentAttached(c);
}

int GameObject::deliver(std::string_view operation, const Arg& arg) {
    if (!activeInHierarchy_) return 0;
    // Collect first: an operation may add or destroy components.
    std::vector<Handle<Component>> receivers;
    // Disabled components receive as well; only the object's activity is checked.
    for (const auto& c : components_)
        if (c->operations().find(operation)) receivers.emplace_back(c.get());
    int n = 0;
    for (auto& h : receivers) {
        if (Component* c = h.get()) {
            const Operation* op = c->operations().find(operation);
            guarded(operation, c->typeName(), [&] { op->call(*c, arg); });
            ++n;
        }
    }
    return n;
}

int GameObject::sendMessage(std::string_view operation, const Arg& arg, MessageOptions options) {
    int n = deliver(operation, arg);
    // An inactive object also delivers to 0, so it logs this error too.
    if (n == 0 && options == MessageOptions::RequireReceiver)
        logError("SendMessage " + std::string(operation) + " has no receiver! (object '" + name_ + "')");
    return n;
}

int GameObject::broadcastMessage(std::string_view operation, const Arg& arg, MessageOptions options) {
    int n = deliver(operation, arg);
    std::vector<Handle<GameObject>> children;
    for (Transform* c : transform_.children()) children.emplace_back(&c->gameObject());
    // Children never report a miss themselves; the total decides: 0 here and 2 below gives 2 and
    // no error.
    for (auto& h : children)
        if (GameObject* o = h.get()) n += o->broadcastMessage(operation, arg, MessageOptions::DontRequireReceiver);
    if (n == 0 && options == MessageOptions::RequireReceiver)
        logError("BroadcastMessage " + std::string(operation) + " has no receiver! (object '" + name_ + "')");
    return n;
}

}  // namespace kb
