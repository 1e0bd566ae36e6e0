#pragma once
// The argument of an operation called by name: nothing, or one simple value.

#include <string>
#include <variant>

namespace kb {

/// Value passed to an operation called by name (message, delayed call, UI event).
using Arg = std::variant<std::monostate, bool, int, float, std::string>;

/// Reads an Arg as T, converting between the numeric kinds; other kinds read as T{}.
template <class T>
T argAs(const Arg& a) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        return {};
    } else {
        if (auto* v = std::get_if<int>(&a)) return static_cast<T>(*v);
        if (auto* v = std::get_if<float>(&a)) return static_cast<T>(*v);
        if (auto* v = std::get_if<bool>(&a)) return static_cast<T>(*v);
        return T{};
    }
}

}  // namespace kb
