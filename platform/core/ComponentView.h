#pragma once
// A typed, read-only view of one of the runtime's per-type component lists
// (Runtime::componentsOfType). Iteration goes by index and re-reads the
// list's length at every step, so a list that grows or shrinks meanwhile is
// never read out of bounds.

#include <cstddef>
#include <vector>

namespace kb {

class Component;

template <class T>
class ComponentView {
public:
    /// The end of a walk: reached when the index runs past the list's current length.
    struct End {};

    class Iterator {
    public:
        Iterator(const std::vector<Component*>* list, std::size_t index) : list_(list), index_(index) {}
        T* operator*() const { return static_cast<T*>((*list_)[index_]); }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator!=(End) const { return index_ < list_->size(); }
        bool operator==(End end) const { return !(*this != end); }

    private:
        const std::vector<Component*>* list_;
        std::size_t index_;
    };

    explicit ComponentView(const std::vector<Component*>& list) : list_(&list) {}

    Iterator begin() const { return Iterator(list_, 0); }
    End end() const { return {}; }
    std::size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    T* operator[](std::size_t i) const { return static_cast<T*>((*list_)[i]); }
    /// A copy, for a caller that makes or removes components while it walks.
    std::vector<T*> toVector() const {
        std::vector<T*> out;
        out.reserve(list_->size());
        for (Component* c : *list_) out.push_back(static_cast<T*>(c));
        return out;
    }

private:
    const std::vector<Component*>* list_;
};

}  // namespace kb
