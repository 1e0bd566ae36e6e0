#pragma once
// The controls of a replay being watched: pause, speed (1x, 2x, 4x) and
// leave, by their buttons or by keys (Space or P pauses, 1, 2 and 4 or Tab
// set the speed, Escape leaves). It lives in the viewer's own runtime, which
// takes the window's input while the replay plays only what it recorded.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Text;
}

namespace kerbside {

class ReplayViewerControls : public kb::Component {
    KB_COMPONENT(ReplayViewerControls)
public:
    kb::Handle<kb::Text> StatusText;  ///< "REPLAY  2x  0:12 / 1:05"
    kb::Handle<kb::Text> PauseLabel;  ///< "PAUSE" or "PLAY"
    kb::Handle<kb::Text> SpeedLabel;  ///< "1x", "2x", "4x"

    void TogglePause();
    void NextSpeed();
    void Leave();

    bool paused() const { return paused_; }
    int speed() const { return speed_; }
    bool leaving() const { return leaving_; }
    /// Shows where the replay is (seconds of its real time) and whether it ended.
    void showProgress(double seconds, double totalSeconds, bool ended);

    void onUpdate() override;
    const kb::OperationTable& operations() const override;

private:
    void setSpeed(int speed);
    void refresh();

    bool paused_ = false;
    int speed_ = 1;
    bool leaving_ = false;
    std::string progress_;
};

}  // namespace kerbside
