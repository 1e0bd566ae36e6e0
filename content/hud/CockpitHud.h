#pragma once
// The driving screen's cockpit additions: the engine button's START/STOP look
// and the turn-indicator lamp, the gear letter beside the lever, the LOOK
// button of the free-look view, and the two passenger read-outs (the mood
// meter and the ride-comfort face).

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Button;
class Camera;
class Runtime;
class Scrollbar;
}  // namespace kb

namespace kerbside {
class EngineStart;
class GearSettings;
class InfoDisplay;
class MoodSwings;
class OrbitView;
}  // namespace kerbside

namespace content {

struct GameplayHud;

struct CockpitHud {
    kb::Handle<kerbside::EngineStart> engineStart;  ///< on the engine button
    kb::Handle<kb::Button> indicatorButton;
    kb::Handle<kerbside::GearSettings> gearSettings;  ///< on the gear lever
    kb::Handle<kb::Button> lookButton;
    kb::Handle<kerbside::OrbitView> orbitView;
    kb::Handle<kerbside::MoodSwings> mood;
    kb::Handle<kerbside::InfoDisplay> comfort;
};

/// Adds the cockpit parts to the built HUD: `carControls` is the object the
/// engine shows and hides, `lever` the gear lever, `orbitCamera` the free-look
/// camera and `drivingCamera` the view it takes over from.
CockpitHud buildCockpitHud(kb::Runtime& rt, GameplayHud& hud, kb::GameObject& carControls, kb::Scrollbar& lever,
                           kb::GameObject& orbitCamera, kb::Camera& drivingCamera);

}  // namespace content
