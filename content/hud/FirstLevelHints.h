#pragma once
// The first level teaches the three things a newcomer cannot guess, each in
// a few words at the moment it is needed: drive in until all four corners of
// the stop light up (while the bus nears an armed stop with fewer than four
// lit, until it is first parked), put the lever in P
// (the hint hand, which the bays show), and press OPEN DOORS (once parked).
// The corner and door hints show once per attempt at the level; the hand
// keeps the bays' own rule. No hint is ever drawn while a dialog is up.
//
// Shown hints are remembered for the attempt only, not in the store: a player
// who fails the first level and tries again is the one who still needs them,
// and the store keeps the game's progress keys only.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {
class GameplayController;
}

namespace content {

class DoorButtonLook;

class FirstLevelHints : public kb::Component {
    KB_COMPONENT(FirstLevelHints)
public:
    kb::Handle<kerbside::GameplayController> gpController;  ///< the bus and the played level
    kb::Handle<kb::GameObject> HandIcon;     ///< the lever hint (shown by the bays)
    kb::Handle<kb::GameObject> CornersHint;  ///< "Touch all 4 corners", near an armed stop
    kb::Handle<kb::GameObject> DoorHint;     ///< "Press OPEN DOORS", on the door button
    kb::Handle<DoorButtonLook> DoorButton;   ///< tells when the doors were pressed
    /// While any of these is shown, every hint is hidden.
    std::vector<kb::Handle<kb::GameObject>> Dialogs;
    /// Metres from an armed bus stop within which the corner hint shows.
    float CornersHintRange = 35.f;

    bool cornersTaught() const { return cornersDone_; }
    bool doorTaught() const { return doorDone_; }
    /// A dialog (or a slowed game behind one) hides the hints this frame.
    bool dialogUp() const;

protected:
    void onStart() override;
    // After the frame's updates and physics steps, so that what is hidden
    // here stays hidden on the frame that is drawn.
    void onLateUpdate() override;

private:
    bool nearArmedStop() const;
    int touchedCorners() const;

    bool firstLevel_ = false;
    bool cornersShown_ = false, cornersDone_ = false;
    bool doorShown_ = false, doorDone_ = false;
};

}  // namespace content
