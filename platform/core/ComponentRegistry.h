#pragma once
// Per-type lists of the components on active objects, kept by the runtime as
// components are made and destroyed and objects are activated or
// deactivated. A list holds exactly what a scan of every component for that
// type would find (active objects only, creation order), so the frontend's
// per-frame readers (cameras, renderers, lights, canvases, particles) visit
// only their own kind instead of every component of the scene.
//
// A type gets its list on first request (one scan of every component), and
// from then on each new component is tested against the listed types once,
// when it is attached. Leaving a list is a flag; the entry goes at the next
// read or before the component's memory does, and an entry that comes back
// before then keeps its place.

#include <cstdint>
#include <typeindex>
#include <vector>

namespace kb {

class Component;

class ComponentRegistry {
public:
    /// Whether a component is of the listed type (a dynamic_cast).
    using Matcher = bool (*)(const Component&);
    /// Types past this many are still answered, by a scan on every request.
    static constexpr int kMaxKinds = 64;

    /// The list number of a type, made (and filled from every component) on first use.
    int kindOf(std::type_index type, Matcher matches, const std::vector<Component*>& all);
    /// The list of a kind in creation order.
    const std::vector<Component*>& members(int kind, const std::vector<Component*>& all);

    /// A new component: works out its kinds and lists it if its object is active.
    void attached(Component& c);
    /// Its object became active or inactive (or it was removed): joins or leaves its lists.
    void update(Component& c);
    /// Drops the entries that left; runs before any component's memory is freed.
    void compact();

private:
    struct Kind {
        std::type_index type;
        Matcher matches;
        std::vector<Component*> members;  // may hold entries that left (stale) or be out of order
        bool stale = false;
        bool unsorted = false;
    };

    static bool onActiveObject(const Component& c);
    void list(Component& c, int kind);
    void unlist(Component& c, int kind);
    void dropLeft(Kind& kind, int index);

    std::vector<Kind> kinds_;
    unsigned long long nextSerial_ = 0;
};

}  // namespace kb
