#pragma once
// Events with listeners: code listeners and persistent bindings to an
// operation by name on a target object (how buttons call game operations).

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"

namespace kb {

/// A binding of an event to an operation of a component, made in content.
struct EventBinding {
    Handle<Component> target;  ///< the component whose operation runs
    std::string operation;     ///< operation name in its class's table
    Arg fixedArg;              ///< passed when set; otherwise the event's own value
};

/// An event raised by a widget or component. Args is empty or one value.
template <class... Args>
class Event {
    static_assert(sizeof...(Args) <= 1, "events carry at most one value");

public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener l) { listeners_.push_back(std::move(l)); }
    void removeAllListeners() { listeners_.clear(); }
    /// Binds the event to an operation of a component (checked now: an unknown
    /// name is an error line and no binding).
    void bind(Component& target, std::string operation, Arg fixedArg = {}) {
        if (!target.operations().find(operation)) {
            logError("event bound to unknown operation " + std::string(target.typeName()) + "." + operation);
            return;
        }
        bindings_.push_back({Handle<Component>(target), std::move(operation), std::move(fixedArg)});
    }
    const std::vector<EventBinding>& bindings() const { return bindings_; }
    size_t listenerCount() const { return listeners_.size() + bindings_.size(); }

    /// Calls every binding, then every listener. Targets destroyed meanwhile are skipped.
    void invoke(Args... args) {
        auto bindings = bindings_;
        for (auto& b : bindings) {
            Component* c = b.target.get();
            if (!c) continue;
            Arg a = b.fixedArg;
            if constexpr (sizeof...(Args) == 1) {
                if (std::holds_alternative<std::monostate>(a)) a = Arg(args...);
            }
            c->call(b.operation, a);
        }
        auto listeners = listeners_;
        for (auto& l : listeners) l(args...);
    }

private:
    std::vector<EventBinding> bindings_;
    std::vector<Listener> listeners_;
};

}  // namespace kb
