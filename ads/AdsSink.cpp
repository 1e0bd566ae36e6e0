/*
 * Keeps reported events in memory in arrival order and counts exact, case-sensitive matches by
 * walking the whole list, so repeats each count.
 */
#include "ads/AdsSink.h"

#include "platform/core/Log.h"

namespace kerbside {

void AdsSink::record(const std::string& kind, const std::string& name) {
    events_.push_back({kind, name});
    kb::logInfo("[" + kind + "] " + name);
}

int AdsSink::count(const std::string& kind, const std::string& name) const {
    int n = 0;
    for (const auto& e : events_) n += (e.kind == kind && e.name == name);
    return n;
}

}  // namespace kerbside
