#pragma once
// The engine start/stop button's look: a green "STOP" face while the engine
// runs, a white "START" face while it is stopped, and the driving controls
// shown only while it runs. The engine itself is switched by the vehicle
// package's own handler on the same button. Also the turn-indicator lamp.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kb {
class Image;
class Text;
}  // namespace kb

namespace kerbside {

class EngineStart : public kb::Component {
    KB_COMPONENT(EngineStart)
public:
    static constexpr kb::Color kRunning{0, 1, 0, 1};  ///< the face colour of a running engine
    static constexpr kb::Color kStopped{1, 1, 1, 1};
    static constexpr kb::Color kLampOff{0, 1, 1, 1};  ///< cyan

    kb::Handle<kb::Image> img;                          ///< button face
    kb::Handle<kb::Text> text;                          ///< "START" or "STOP"
    kb::Handle<kb::Image> indicator;                    ///< turn-indicator lamp (optional)
    kb::Color indicatorPressedColor{1.f, 0.6f, 0.f, 1.f};  ///< lamp colour when switched on
    kb::Handle<kb::GameObject> CarControls;             ///< shown only while the engine runs

    /// The engine button: toggles the look and the controls.
    void ButtonClick();
    /// The indicator button: toggles the lamp between cyan and the pressed colour.
    void IndicatorClick();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
};

}  // namespace kerbside
