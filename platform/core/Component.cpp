/*
 * Passes a component's requests on to its object and to the runtime, which holds the scheduled
 * calls and running sequences; the only state changed here is the enabled flag. The runtime is
 * reached through object_, which stays null until GameObject::attach sets it, so a component's
 * constructor must not use these methods.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kb {

Transform& Component::transform() const { return object_->transform(); }
Runtime& Component::runtime() const { return object_->runtime(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled_) {
        // On an inactive object, or before onCreate has run, only the flag changes and the runtime
        // is not told.
        if (object_->activeInHierarchy() && created_) runtime().enableComponent(*this);
    } else {
        runtime().disableComponent(*this);
    }
}

bool Component::call(std::string_view operation, const Arg& arg) {
    const Operation* op = operations().find(operation);
    if (!op) {
        logError(std::string(typeName()) + " has no operation '" + std::string(operation) + "'");
        return false;
    }
    // The result says only that the name was found, not how the operation went.
    guarded(operation, typeName(), [&] { op->call(*this, arg); });
    return true;
}

// A period of -1 means a single call.
void Component::invoke(std::string_view operation, double delay) { runtime().schedule(*this, operation, delay, -1); }

void Component::invokeRepeating(std::string_view operation, double delay, double period) {
    // Written as a negation so that NaN is caught too: NaN > 0 is false, but so is NaN <= 0.
    if (!(period > 0)) {
        logError("InvokeRepeating " + std::string(operation) + " on " + std::string(typeName()) +
                 ": the period must be > 0; scheduled once instead");
        period = -1;
    }
    runtime().schedule(*this, operation, delay, period);
}

bool Component::isInvoking(std::string_view operation) const { return runtime().isScheduled(*this, operation); }
bool Component::isInvoking() const { return runtime().isScheduled(*this); }
void Component::cancelInvoke(std::string_view operation) { runtime().cancel(*this, operation); }
void Component::cancelInvoke() { runtime().cancelAll(*this); }

void Component::startSequence(std::string_view name, Sequence sequence) {
    runtime().startSequence(*this, name, std::move(sequence));
}
void Component::stopSequence(std::string_view name) { runtime().stopSequence(*this, name); }
void Component::stopAllSequences() { runtime().stopAllSequences(*this); }
bool Component::isSequenceRunning(std::string_view name) const { return runtime().isSequenceRunning(*this, name); }

}  // namespace kb
