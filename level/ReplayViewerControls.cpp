/*
 * Turns buttons and keys into the pause, speed and leave state of a replay, which other code reads
 * through the getters. Each change of pause, speed or progress ends in refresh, which rebuilds the
 * labels from the stored fields.
 */
#include "level/ReplayViewerControls.h"

#include <cstdio>

#include "platform/core/Operations.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace kerbside {

const kb::OperationTable& ReplayViewerControls::operations() const {
    static const auto table = kb::OperationTable::of<ReplayViewerControls>({
        {"TogglePause", &ReplayViewerControls::TogglePause},
        {"NextSpeed", &ReplayViewerControls::NextSpeed},
        {"Leave", &ReplayViewerControls::Leave},
    });
    return table;
}

void ReplayViewerControls::TogglePause() {
    paused_ = !paused_;
    refresh();
}

// Doubles up to 4 and then wraps: 1, 2, 4, 1.
void ReplayViewerControls::NextSpeed() { setSpeed(speed_ == 4 ? 1 : speed_ * 2); }

void ReplayViewerControls::Leave() { leaving_ = true; }

void ReplayViewerControls::setSpeed(int speed) {
    speed_ = speed;
    refresh();
}

void ReplayViewerControls::onUpdate() {
    kb::Input& input = runtime().get<kb::Input>();
    if (input.backKeyDown()) Leave();
    // One condition for both keys, so pressing them in the same frame toggles once instead of
    // cancelling out.
    if (input.getKeyDown(kb::Key::Space) || input.getKeyDown(kb::Key::P)) TogglePause();
    if (input.getKeyDown(kb::Key::Tab)) NextSpeed();
    if (input.getKeyDown(kb::Key::Digit1)) setSpeed(1);
    if (input.getKeyDown(kb::Key::Digit2)) setSpeed(2);
    if (input.getKeyDown(kb::Key::Digit4)) setSpeed(4);
}

void ReplayViewerControls::showProgress(double seconds, double totalSeconds, bool ended) {
    auto clock = [](double s) {
        char buf[16];
        const int whole = static_cast<int>(s);
        std::snprintf(buf, sizeof buf, "%d:%02d", whole / 60, whole % 60);
        return std::string(buf);
    };
    // Fractions are cut and minutes do not roll into hours: 65.9 s gives 1:05 and 3600 s gives
    // 60:00. The text is kept so that a later pause or speed change can redraw the line without
    // new times.
    progress_ = clock(seconds) + " / " + clock(totalSeconds) + (ended ? "  END" : "");
    refresh();
}

void ReplayViewerControls::refresh() {
    if (auto* t = StatusText.get())
        t->text = std::string("REPLAY  ") + (paused_ ? "PAUSED" : std::to_string(speed_) + "x") + "  " + progress_;
    if (auto* t = PauseLabel.get()) t->text = paused_ ? "PLAY" : "PAUSE";
    if (auto* t = SpeedLabel.get()) t->text = std::to_string(speed_) + "x";
}

}  // namespace kerbside
