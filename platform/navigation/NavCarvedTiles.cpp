/*
 * Remembers carved tiles so that the same cut need not be built twice: NavMesh asks find before a
 * build and hands the result to keep after it. A linear scan compares the tile's place first and
 * then the whole shape of its carves. One mutex guards the entries and the clock that ranks them
 * by last use; it is not held between find and keep.
 */
#include "platform/navigation/NavCarvedTiles.h"

#include <algorithm>

namespace kb {
namespace {

bool sameGeometry(const NavGeometry& a, const NavGeometry& b) { return a.vertices == b.vertices && a.indices == b.indices; }

// The four-iterator std::equal also compares lengths. Order counts: the same links listed in
// another order are another cut.
bool sameLinks(const std::vector<NavLink>& a, const std::vector<NavLink>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const NavLink& x, const NavLink& y) {
        return x.from == y.from && x.to == y.to && x.radius == y.radius;
    });
}

// Exactly the same cut, to the bit of every number (a bus put on the same
// stop mark gives that).
bool sameCarve(const NavCarve& a, const NavCarve& b) {
    return a.footprint == b.footprint && a.bottom == b.bottom && a.top == b.top && sameGeometry(a.floor, b.floor) &&
           sameLinks(a.links, b.links);
}

}  // namespace

bool NavCarvedTiles::matches(const Entry& e, int tx, int tz, const std::vector<const NavCarve*>& carves) {
    if (e.tx != tx || e.tz != tz || e.carves.size() != carves.size()) return false;
    for (size_t i = 0; i < carves.size(); ++i)
        if (!sameCarve(e.carves[i], *carves[i])) return false;
    return true;
}

bool NavCarvedTiles::find(int tx, int tz, const std::vector<const NavCarve*>& carves, std::vector<unsigned char>& data,
                          int& polygons) {
    std::lock_guard lock(mutex_);
    for (Entry& e : entries_)
        if (matches(e, tx, tz, carves)) {
            // The clock moves under the lock, so no two entries share a stamp.
            e.lastUsed = ++clock_;
            data = e.data;
            polygons = e.polygons;
            return true;
        }
    return false;
}

void NavCarvedTiles::keep(int tx, int tz, const std::vector<const NavCarve*>& carves,
                          const std::vector<unsigned char>& data, int polygons) {
    std::lock_guard lock(mutex_);
    // Two threads can both miss in find and build the same tile; the later copy is dropped here.
    for (const Entry& e : entries_)
        if (matches(e, tx, tz, carves)) return;
    // One entry goes before the new one comes in, so the count stays within kCapacity.
    if (entries_.size() >= kCapacity)
        entries_.erase(std::min_element(entries_.begin(), entries_.end(),
                                        [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; }));
    Entry e{tx, tz, {}, data, polygons, ++clock_};
    for (const NavCarve* c : carves) e.carves.push_back(*c);
    entries_.push_back(std::move(e));
}

size_t NavCarvedTiles::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace kb
