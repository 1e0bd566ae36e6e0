#pragma once
// The first level teaches the four things a newcomer cannot guess, each in
// a few words at the moment it is needed: drive in until all four corners of
// the stop light up (while the bus nears an armed stop with fewer than four
// lit, until it is first parked), put the lever in P
// (the hint hand, which the bays show), press OPEN DOORS (once parked), and,
// once everyone is aboard, put the lever back in D and follow the arrow to
// the drop stop (until the bus is on its way).
// The corner, door and drive hints show once per attempt at the level; the
// hand keeps the bays' own rule. No hint is ever drawn while a dialog is up.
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
    kb::Handle<kb::GameObject> DriveHint;    ///< "Lever to D ...", once the passengers are aboard
    kb::Handle<DoorButtonLook> DoorButton;   ///< tells when the doors were pressed
    /// While any of these is shown, every hint is hidden.
    std::vector<kb::Handle<kb::GameObject>> Dialogs;
    /// Metres from an armed bus stop within which the corner hint shows.
    float CornersHintRange = 35.f;
    /// Speed (km/h) at which the bus counts as on its way to the drop stop.
    float DriveHintDoneKmh = 10.f;

    bool cornersTaught() const { return cornersDone_; }
    bool doorTaught() const { return doorDone_; }
    bool driveTaught() const { return driveDone_; }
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
    bool toTheDropStop() const;
    float busSpeedKmh() const;

    bool firstLevel_ = false;
    bool cornersShown_ = false, cornersDone_ = false;
    bool doorShown_ = false, doorDone_ = false;
    bool driveShown_ = false, driveDone_ = false;
};

}  // namespace content
