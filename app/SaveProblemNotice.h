#pragma once
// Tells the player, once per run, when progress cannot be saved (the store
// file could not be opened or a write failed): a line of text over the scene
// for a few seconds of real time, so a paused or slowed game still shows it.
// Every scene that writes progress carries one.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Subsystem.h"

namespace kb {
class Runtime;
class Text;
}  // namespace kb

namespace kerbside {

class SaveProblemNotice : public kb::Component {
    KB_COMPONENT(SaveProblemNotice)
public:
    /// What the player reads.
    static constexpr const char* kMessage =
        "Progress cannot be saved: what you earn now will be lost when the game closes.";

    kb::Handle<kb::GameObject> Panel;  ///< the notice, hidden until needed
    kb::Handle<kb::Text> NoticeText;
    double ShowSeconds = 10.0;         ///< real seconds the notice stays up

    /// True once some scene of this run has told the player.
    bool told() const;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    /// The run's memory of having told the player, across scene changes.
    struct Told : kb::Subsystem {
        explicit Told(kb::Runtime&) {}
        bool done = false;
    };

    double shownFor_ = -1.0;  // real seconds on screen; negative while not shown
};

}  // namespace kerbside
