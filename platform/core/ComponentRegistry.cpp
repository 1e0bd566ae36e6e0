/*
 * Tracks membership with three bit masks in each component, one bit per listed type: kinds_ for
 * the types it matches, listed_ for the lists it belongs to now, inList_ for the lists that hold
 * an entry for it. Changes of activity flip bits and may append an entry; removal and sorting wait
 * until members or compact. Entries are raw pointers, so a removed component must go through
 * update and then compact before it is freed.
 */
#include "platform/core/ComponentRegistry.h"

#include <algorithm>
#include <bit>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace kb {
namespace {

// Valid for kinds 0 to 63 only; a shift by 64 is undefined, hence the kMaxKinds checks.
std::uint64_t bit(int kind) { return std::uint64_t{1} << kind; }

}  // namespace

// A removed component counts as inactive even while its object is active, so update takes it off
// its lists.
bool ComponentRegistry::onActiveObject(const Component& c) { return !c.removed_ && c.object_->activeInHierarchy(); }

int ComponentRegistry::kindOf(std::type_index type, Matcher matches, const std::vector<Component*>& all) {
    // Asked many times a frame: within one program a type's name is one
    // string, so its address finds the kind without comparing names; the
    // comparison (a strcmp per listed kind) stays for names from elsewhere.
    for (size_t i = 0; i < kinds_.size(); ++i)
        if (kinds_[i].type.name() == type.name()) return static_cast<int>(i);
    for (size_t i = 0; i < kinds_.size(); ++i)
        if (kinds_[i].type == type) return static_cast<int>(i);
    const int kind = static_cast<int>(kinds_.size());
    kinds_.push_back(Kind{type, matches, {}});
    // The kind is stored even past the limit, so later requests find it above and the error
    // appears once per type.
    if (kind >= kMaxKinds) {
        logError(std::string("more than ") + std::to_string(kMaxKinds) + " component types listed; " + type.name() +
                 " is found by a scan of every component each time");
        return kind;
    }
    // Every component so far, in creation order (which is serial order).
    for (Component* c : all) {
        if (c->removed_ || !matches(*c)) continue;
        // Set for inactive components too, so that update can list them later without matching
        // again.
        c->kinds_ |= bit(kind);
        if (onActiveObject(*c)) list(*c, kind);
    }
    return kind;
}

const std::vector<Component*>& ComponentRegistry::members(int kind, const std::vector<Component*>& all) {
    Kind& k = kinds_[static_cast<size_t>(kind)];
    if (kind >= kMaxKinds) {
        k.members.clear();
        for (Component* c : all)
            if (onActiveObject(*c) && k.matches(*c)) k.members.push_back(c);
        return k.members;
    }
    dropLeft(k, kind);
    if (k.unsorted) {
        std::sort(k.members.begin(), k.members.end(),
                  [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
        k.unsorted = false;
    }
    return k.members;
}

void ComponentRegistry::attached(Component& c) {
    // Set before update, because list compares serials.
    c.serial_ = nextSerial_++;
    const int n = std::min(static_cast<int>(kinds_.size()), kMaxKinds);
    for (int kind = 0; kind < n; ++kind)
        if (kinds_[static_cast<size_t>(kind)].matches(c)) c.kinds_ |= bit(kind);
    update(c);
}

void ComponentRegistry::update(Component& c) {
    if (!c.kinds_) return;
    const bool listed = onActiveObject(c);
    // Visits the set bits from the lowest: 1010 gives kind 1, becomes 1000, gives kind 3, then
    // ends at 0.
    for (std::uint64_t kinds = c.kinds_; kinds; kinds &= kinds - 1) {
        const int kind = std::countr_zero(kinds);
        if (listed) list(c, kind);
        else unlist(c, kind);
    }
}

void ComponentRegistry::compact() {
    const int n = std::min(static_cast<int>(kinds_.size()), kMaxKinds);
    for (int kind = 0; kind < n; ++kind) dropLeft(kinds_[static_cast<size_t>(kind)], kind);
}

void ComponentRegistry::list(Component& c, int kind) {
    const std::uint64_t b = bit(kind);
    if (c.listed_ & b) return;
    c.listed_ |= b;
    if (c.inList_ & b) return;  // left and came back before the entry went: it keeps its place
    c.inList_ |= b;
    Kind& k = kinds_[static_cast<size_t>(kind)];
    // Comparing with the last entry is enough: after serials 2 and 5, a reactivated 3 marks the
    // list for sorting.
    if (!k.members.empty() && k.members.back()->serial_ > c.serial_) k.unsorted = true;
    k.members.push_back(&c);
}

void ComponentRegistry::unlist(Component& c, int kind) {
    const std::uint64_t b = bit(kind);
    if (!(c.listed_ & b)) return;
    c.listed_ &= ~b;
    kinds_[static_cast<size_t>(kind)].stale = true;
}

void ComponentRegistry::dropLeft(Kind& k, int kind) {
    if (!k.stale) return;
    const std::uint64_t b = bit(kind);
    std::erase_if(k.members, [b](Component* c) {
        if (c->listed_ & b) return false;
        // Without this, list would take the entry as still present and never add the component
        // again.
        c->inList_ &= ~b;
        return true;
    });
    k.stale = false;
}

}  // namespace kb
