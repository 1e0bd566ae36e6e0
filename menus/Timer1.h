#pragma once
// The gift timer on the main menu: a countdown (in 1/60 s units of game time)
// to the next free coin gift; when it runs out the player collects 500, 1000
// or 1500 coins and it starts again at 80000 units (about 22:13). The one
// timer survives scene changes and keeps counting while the player drives; its
// remaining time is stored every frame, so a restart resumes it. A menu that
// opens again hands its labels to the surviving timer instead of making a
// second one; labels of a scene that was left are never written.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"

namespace kb {
class Text;
}

namespace kerbside {

class Timer1 : public kb::Component {
    KB_COMPONENT(Timer1)
public:
    static constexpr float kReadyAtOrBelow = 250.f;  ///< the gift is ready from here down
    static constexpr float kHurryResetAbove = 700.f;
    static constexpr float kCollectAtOrBelow = 650.f;
    static constexpr float kRestartAt = 80000.f;

    kb::Handle<kb::GameObject> timeRemaining;
    kb::Handle<kb::GameObject> NextGiftAfter;
    kb::Handle<kb::GameObject> Coins1, Coins2, Coins3;
    kb::Random _random;
    bool isHurry = false;
    bool isRunning = false;
    bool isCheckPointFormat = false;
    float MaxTime = 0.f;
    float CurrentTime = 0.f;
    float CurrentTimeSeconds = 0.f;
    float Interval = 7.f;
    std::string formatedTime;
    kb::Handle<kb::Text> TimerText;
    kb::Handle<kb::GameObject> ReadyCaption;  ///< optional: shown while a gift waits (the countdown hidden)

    void StartTimer(float startUnits);
    void StopTimer();
    void PauseTimer();
    void ResumeTimer();
    void ResetTimer() { CurrentTime = MaxTime; }
    void GenerateGifts();
    std::string GetTImeValueFormated();

    void TimerTickMS();
    void TimeOver();
    void InitHuury() { isHurry = false; }
    void HideHurry() { isHurry = false; }
    void FadeCoinsDialog();

    /// The labels and pictures a menu gives the timer.
    struct Labels {
        kb::Handle<kb::GameObject> timeRemaining, NextGiftAfter, Coins1, Coins2, Coins3, ReadyCaption;
        kb::Handle<kb::Text> TimerText;
    };
    /// A newly opened menu's labels and pictures, shown as the timer stands.
    void ShowOn(const Labels& labels);

    const kb::OperationTable& operations() const override;

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void showLabels(bool shown);
};

}  // namespace kerbside
