#include "level/Timer.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace kerbside {

const kb::OperationTable& Timer::operations() const {
    static const auto table = kb::OperationTable::of<Timer>({
        {"StartTimer", &Timer::StartTimer},
        {"StopTimer", &Timer::StopTimer},
        {"PauseTimer", &Timer::PauseTimer},
        {"ResumeTimer", &Timer::ResumeTimer},
        {"ResetTimer", &Timer::ResetTimer},
        {"TimerTickMS", &Timer::TimerTickMS},
        {"TimeOver", &Timer::TimeOver},
        {"InitHuury", &Timer::InitHuury},
        {"HideHurry", &Timer::HideHurry},
    });
    return table;
}

void Timer::onStart() {
    if (auto* hurry = HurryText.get()) hurry->setActive(false);
    StopTimer();
    // The hurry warning stays off for the first seconds of the scene.
    isHurry = true;
    invoke("InitHuury", 5.0);
}

void Timer::onUpdate() {
    CurrentTimeSeconds = CurrentTime / kUnitsPerSecond;
    formatedTime = GetTImeValueFormated();
    showText(GetTImeValueFormated());
}

float Timer::unitsPerTick() const {
    // A non-positive (or not-a-number) interval would never run down: one unit
    // per tick stands in, for the period and the step alike.
    return Interval > 0.f ? Interval : 1.f;
}

double Timer::tickPeriod() const {
    // A tick takes its units off, so it fires every units/60 s and the
    // countdown falls by 60 units per game second whatever the interval.
    return static_cast<double>(unitsPerTick()) / kUnitsPerSecond;
}

void Timer::StartTimer(float startTime) {
    if (isRunning) cancelInvoke("TimerTickMS");
    invokeRepeating("TimerTickMS", tickPeriod(), tickPeriod());
    isRunning = true;
    CurrentTime = startTime;
    showText(GetTImeValueFormated());
}

void Timer::StopTimer() {
    if (isRunning) cancelInvoke("TimerTickMS");
    isRunning = false;
}

void Timer::PauseTimer() { StopTimer(); }

void Timer::ResumeTimer() {
    if (isRunning) return;
    invokeRepeating("TimerTickMS", tickPeriod(), tickPeriod());
    isRunning = true;
}

void Timer::ResetTimer() { CurrentTime = MaxTime; }

void Timer::TimerTickMS() {
    CurrentTime -= unitsPerTick();
    TimeOver();
}

void Timer::TimeOver() {
    if (CurrentTime > 0.f) return;
    kb::logInfo("Time's Up . . . . .. . . . .  .");
    cancelInvoke("TimerTickMS");  // isRunning stays true: the countdown has expired
    if (auto* receiver = gController.get()) receiver->sendMessage("TimesUp");
    else kb::logError("Timer: no receiver set for \"TimesUp\"");
}

std::string Timer::format(float units, bool checkPointFormat) {
    // Read as seconds of a time span rounded to the millisecond; the fields
    // truncate. The last tick can leave up to one interval below zero, which
    // shows as zero rather than as a negative field.
    const double seconds = std::isfinite(units) && units > 0.f ? units : 0.0;
    const long long totalMs = std::llround(seconds * 1000.0);
    const long long totalSeconds = totalMs / 1000;
    const int hours = static_cast<int>((totalSeconds / 3600) % 24);
    const int minutes = static_cast<int>((totalSeconds / 60) % 60);
    const int secs = static_cast<int>(totalSeconds % 60);
    char buf[32];
    if (checkPointFormat) std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, secs);
    else std::snprintf(buf, sizeof buf, "%02d:%02d", hours, minutes);
    return buf;
}

std::string Timer::GetTImeValueFormated() {
    // Bit-for-bit the same units give the same text (NaN never matches: made anew).
    if (!shownValid_ || !(CurrentTime == shownUnits_) || isCheckPointFormat != shownFormat_ ||
        (CurrentTime == 0.f && std::signbit(CurrentTime) != std::signbit(shownUnits_))) {
        shownText_ = format(CurrentTime, isCheckPointFormat);
        shownUnits_ = CurrentTime;
        shownFormat_ = isCheckPointFormat;
        shownValid_ = true;
    }
    std::string text = shownText_;
    if (CurrentTime > kHurryLow && CurrentTime <= kHurryHigh && !isHurry) {
        isHurry = true;
        if (auto* hurry = HurryText.get()) hurry->setActive(true);
        invoke("HideHurry", 5.0);
    } else if (CurrentTime > kHurryHigh && isHurry) {
        HideHurry();
    }
    return text;
}

void Timer::InitHuury() { isHurry = false; }

void Timer::HideHurry() {
    if (auto* hurry = HurryText.get()) hurry->setActive(false);
    isHurry = false;
}

void Timer::showText(const std::string& text) {
    if (auto* t = TimerText.get()) t->text = text;
}

}  // namespace kerbside
