#pragma once
// The pause screen's settings strip (steering mode and sound switch, run by
// SettingsController), added to a built gameplay HUD.

namespace kb {
class Runtime;
}

namespace kerbside {
class SoundController;
}

namespace content {

struct GameplayHud;

void buildPauseSettings(kb::Runtime& rt, GameplayHud& hud, kerbside::SoundController& sounds);

}  // namespace content
