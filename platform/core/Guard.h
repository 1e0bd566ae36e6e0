#pragma once
// Calls into components are guarded: an exception escaping a hook is logged
// with the component's name and the frame goes on.

#include <exception>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace kb {

template <class F>
void guarded(std::string_view where, std::string_view type, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        logError(std::string("exception in ") + std::string(type) + "." + std::string(where) + ": " + e.what());
    } catch (...) {
        logError(std::string("unknown exception in ") + std::string(type) + "." + std::string(where));
    }
}

/// Runs one hook of a component; the class name is only looked up when the
/// hook throws, so the per-frame loops pay nothing for the guard.
template <class C, class F>
void guardedHook(const char* hook, C* component, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        logError(std::string("exception in ") + std::string(component->typeName()) + "." + hook + ": " + e.what());
    } catch (...) {
        logError(std::string("unknown exception in ") + std::string(component->typeName()) + "." + hook);
    }
}

}  // namespace kb
