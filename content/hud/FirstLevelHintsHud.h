#pragma once
// The first level's hints on the gameplay screen: the hint hand moved over
// the gear lever and pointing down at it, the corner hint where the parking
// panel will show, and the door hint just above the OPEN DOORS button. A
// FirstLevelHints component decides when each shows.

namespace kb {
class GameObject;
class Runtime;
}  // namespace kb

namespace kerbside {
class GameplayController;
}

namespace content {

struct GameplayHud;
class FirstLevelHints;

/// Builds the hints into the gameplay HUD; leverTrack is the gear lever's object.
FirstLevelHints& buildFirstLevelHints(kb::Runtime& rt, GameplayHud& hud, kb::GameObject& leverTrack,
                                      kerbside::GameplayController& gc);

}  // namespace content
