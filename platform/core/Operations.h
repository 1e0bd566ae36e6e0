#pragma once
// The table of operations a component class offers by name. Delayed calls,
// repeating calls, messages and UI event bindings all resolve names here.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Arg.h"

namespace kb {

class Component;

/// One named operation of a component class.
struct Operation {
    std::string name;
    std::function<void(Component&, const Arg&)> call;
};

/// The operations of one component class, declared once per class.
class OperationTable {
public:
    /// One entry of the declaration: a name and a member function of T.
    template <class T>
    struct Entry {
        std::string name;
        std::function<void(T&, const Arg&)> call;

        Entry(std::string n, void (T::*f)()) : name(std::move(n)), call([f](T& t, const Arg&) { (t.*f)(); }) {}
        Entry(std::string n, void (T::*f)(int)) : name(std::move(n)), call([f](T& t, const Arg& a) { (t.*f)(argAs<int>(a)); }) {}
        Entry(std::string n, void (T::*f)(float)) : name(std::move(n)), call([f](T& t, const Arg& a) { (t.*f)(argAs<float>(a)); }) {}
        Entry(std::string n, void (T::*f)(bool)) : name(std::move(n)), call([f](T& t, const Arg& a) { (t.*f)(argAs<bool>(a)); }) {}
        Entry(std::string n, void (T::*f)(const std::string&))
            : name(std::move(n)), call([f](T& t, const Arg& a) { (t.*f)(argAs<std::string>(a)); }) {}
    };

    OperationTable() = default;

    /// Builds the table of class T from its entries.
    template <class T>
    static OperationTable of(std::initializer_list<Entry<T>> entries) {
        OperationTable table;
        for (const auto& e : entries) {
            auto call = e.call;
            table.ops_.push_back({e.name, [call](Component& c, const Arg& a) { call(static_cast<T&>(c), a); }});
        }
        return table;
    }

    /// Appends the operations of another table (a base class's).
    OperationTable& inherit(const OperationTable& base) {
        ops_.insert(ops_.end(), base.ops_.begin(), base.ops_.end());
        return *this;
    }

    /// The operation with that exact name, or nullptr.
    const Operation* find(std::string_view name) const {
        for (const auto& op : ops_)
            if (op.name == name) return &op;
        return nullptr;
    }
    const std::vector<Operation>& all() const { return ops_; }

    /// The empty table of classes that offer nothing by name.
    static const OperationTable& empty() {
        static const OperationTable none;
        return none;
    }

private:
    std::vector<Operation> ops_;
};

}  // namespace kb
