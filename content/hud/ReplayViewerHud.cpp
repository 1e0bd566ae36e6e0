/*
 * Builds the bar shown over a replay: one status text and three buttons on a strip, all run by a
 * ReplayViewerControls on the canvas. The controls hold the texts they may need to change, and the
 * buttons call them by operation name.
 */
#include "content/hud/ReplayViewerHud.h"

#include "content/hud/UiKit.h"
#include "level/ReplayViewerControls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content {

kerbside::ReplayViewerControls& buildReplayViewer(kb::Runtime& rt) {
    // Lives until the function returns, so the whole bar is built inside the scope.
    kb::Runtime::BuildScope scope(rt);
    const kb::Color bar(0.05f, 0.06f, 0.08f, 0.8f);
    const kb::Color face = kb::Color::rgb8(40, 120, 200);
    kb::GameObject& canvas = ui::canvas(rt, "ReplayViewerCanvas", 2000);
    kb::GameObject& strip = ui::panel(rt, canvas.transform(), "ReplayBar", ui::Place::at(ui::kTop, {0, -88}, {840, 60}), bar);
    auto& controls = canvas.addComponent<kerbside::ReplayViewerControls>();
    // Offsets are from the strip's centre: the status text spans -400 to -20 and the last button
    // ends at 405, within the strip's half width of 420.
    controls.StatusText = ui::label(rt, strip.transform(), "ReplayStatus", ui::Place::at(ui::kCentre, {-210, 0}, {380, 52}),
                                    "REPLAY", 24, kb::Color::rgb8(255, 214, 90));
    kb::Button& pause = ui::button(rt, strip.transform(), "ReplayPauseButton", ui::Place::at(ui::kCentre, {60, 0}, {120, 46}), "PAUSE", face);
    kb::Button& speed = ui::button(rt, strip.transform(), "ReplaySpeedButton", ui::Place::at(ui::kCentre, {175, 0}, {90, 46}), "1x", face);
    kb::Button& leave = ui::button(rt, strip.transform(), "ReplayLeaveButton", ui::Place::at(ui::kCentre, {315, 0}, {180, 46}),
                                   "LEAVE (Esc)", kb::Color::rgb8(160, 60, 50));
    // The button helper returns only the button, so its text is looked up among the children.
    controls.PauseLabel = pause.gameObject().getComponentInChildren<kb::Text>();
    controls.SpeedLabel = speed.gameObject().getComponentInChildren<kb::Text>();
    // These names must match operations of the controls; the compiler does not check them.
    ui::onClick(pause, controls, "TogglePause");
    ui::onClick(speed, controls, "NextSpeed");
    ui::onClick(leave, controls, "Leave");
    return controls;
}

}  // namespace content
