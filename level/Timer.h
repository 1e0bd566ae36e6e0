#pragma once
// The level countdown: counts down on game time in 1/60 s units, shows the
// remaining time every frame, flashes the hurry warning once about eleven
// seconds before the end and tells the gameplay controller "TimesUp".

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Text;
}

namespace kerbside {

class Timer : public kb::Component {
    KB_COMPONENT(Timer)
public:
    /// Units per second of game time (3600 per minute).
    static constexpr float kUnitsPerSecond = 60.f;
    /// The hurry window: lower bound (exclusive) and upper bound (inclusive).
    static constexpr float kHurryLow = 650.f;
    static constexpr float kHurryHigh = 700.f;

    bool isHurry = false;             ///< hurry warning shown or suppressed
    bool isRunning = false;           ///< the repeating tick is scheduled (stays true after time-up)
    bool isCheckPointFormat = false;  ///< hours:minutes:seconds instead of two fields
    float MaxTime = 0.f;              ///< value restored by ResetTimer
    float CurrentTime = 0.f;          ///< remaining units
    float CurrentTimeSeconds = 0.f;   ///< CurrentTime / 60, refreshed every frame
    float Interval = 7.f;             ///< units taken off per tick (non-positive: 1)
    std::string formatedTime;         ///< the last formatted text
    kb::Handle<kb::Text> TimerText;
    kb::Handle<kb::GameObject> gController;  ///< receives "TimesUp"
    kb::Handle<kb::GameObject> HurryText;    ///< optional warning

    void StartTimer(float startTime);
    void StopTimer();
    void PauseTimer();
    void ResumeTimer();
    void ResetTimer();
    void TimerTickMS();
    void TimeOver();
    /// Formats CurrentTime and drives the hurry warning.
    std::string GetTImeValueFormated();
    void InitHuury();
    void HideHurry();

    /// The text for a number of units read as seconds of a time span
    /// (hours 0-23, minutes, seconds; two or three fields).
    static std::string format(float units, bool checkPointFormat);

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    float unitsPerTick() const;
    double tickPeriod() const;
    void showText(const std::string& text);

    // The last text format() made and what it was made from: the countdown
    // moves a few times a second and is shown twice every frame.
    std::string shownText_;
    float shownUnits_ = 0.f;
    bool shownFormat_ = false;
    bool shownValid_ = false;
};

}  // namespace kerbside
