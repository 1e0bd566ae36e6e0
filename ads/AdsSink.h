#pragma once
// Where the game reports advertising, analytics and rating events. Kerbside
// shows no adverts and sends nothing over the network: the sink records each
// event and writes it to the log, so tests and players can see what happened.

#include <string>
#include <vector>

#include "ads/ApplicationBrand.h"
#include "platform/core/Subsystem.h"

namespace kb {
class Runtime;
}

namespace kerbside {

/// One reported event: its kind ("ad", "analytics", "rating") and name.
struct AdsEvent {
    std::string kind;
    std::string name;
};

class AdsSink : public kb::Subsystem {
public:
    explicit AdsSink(kb::Runtime&) {}

    /// The game's outside addresses (content sets them at start-up).
    ApplicationBrand brand;

    /// An advert would be shown at the named place.
    void showAd(const std::string& placement) { record("ad", placement); }
    /// An analytics event.
    void logEvent(const std::string& name) { record("analytics", name); }
    /// A rating prompt or rating event.
    void ratingEvent(const std::string& name) { record("rating", name); }

    const std::vector<AdsEvent>& events() const { return events_; }
    /// How many events of that kind and name were reported.
    int count(const std::string& kind, const std::string& name) const;

private:
    void record(const std::string& kind, const std::string& name);
    std::vector<AdsEvent> events_;
};

}  // namespace kerbside
