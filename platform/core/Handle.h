#pragma once
// Weak references to engine-owned objects. A handle reads as empty once its
// target has been destroyed, so "check an optional reference and skip" is safe.

#include <memory>
#include <type_traits>

namespace kb {

/// Base of everything a handle can point at: owns the liveness token.
class Tracked {
public:
    Tracked() : token_(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    /// Token that expires when this object is destroyed.
    std::weak_ptr<void> lifeToken() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

/// Weak handle to a GameObject, Component or any other Tracked type.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    /// Handle to an existing object (null pointer gives an empty handle).
    Handle(T* target) {
        if (target) {
            ptr_ = target;
            life_ = static_cast<const Tracked*>(target)->lifeToken();
        }
    }
    Handle(T& target) : Handle(&target) {}
    /// Converts from a handle of a derived type.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    /// The target, or nullptr once it has been destroyed.
    T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { *this = Handle(); }

    /// Same target (both empty counts as equal).
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace kb
