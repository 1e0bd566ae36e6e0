/*
 * Counts down to a coin gift with a repeating scheduled tick, while the frame update stores the
 * remaining time and rewrites the label. Formatting the label also runs the ready check, which
 * stops the ticking and swaps the countdown for the ready caption. Collecting pays the coins and
 * restarts the countdown. isHurry is a latch shared by these steps: while it is set the ready
 * check is held back, and delayed calls or a high remaining time release it.
 */
#include "menus/Timer1.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace kerbside {

const kb::OperationTable& Timer1::operations() const {
    static const auto table = kb::OperationTable::of<Timer1>({
        {"StartTimer", &Timer1::StartTimer},
        {"StopTimer", &Timer1::StopTimer},
        {"PauseTimer", &Timer1::PauseTimer},
        {"ResumeTimer", &Timer1::ResumeTimer},
        {"ResetTimer", &Timer1::ResetTimer},
        {"GenerateGifts", &Timer1::GenerateGifts},
        {"TimerTickMS", &Timer1::TimerTickMS},
        {"InitHuury", &Timer1::InitHuury},
        {"HideHurry", &Timer1::HideHurry},
        {"FadeCoinsDialog", &Timer1::FadeCoinsDialog},
    });
    return table;
}

void Timer1::onCreate() {
    // Mixes the clock with a draw from the runtime's generator, so the seed does not rest on
    // either alone.
    _random.setSeed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                    runtime().random().next());
}

void Timer1::showLabels(bool shown) {
    if (auto* go = timeRemaining.get()) go->setActive(shown);
    if (auto* go = NextGiftAfter.get()) go->setActive(shown);
    if (auto* go = ReadyCaption.get()) go->setActive(!shown);
}

void Timer1::onStart() {
    runtime().dontDestroyOnLoad(gameObject());
    const float stored = runtime().store().getFloat(keys::currentTime);
    // A stored 200 takes this branch, yet StartTimer's formatting finds it at or below the ready
    // mark and stops the countdown again at once.
    if (stored > 21.f) {
        showLabels(true);
        CurrentTime = stored;
        if (auto* t = TimerText.get()) t->text = std::to_string(static_cast<int>(stored));
        StartTimer(CurrentTime);
    } else {
        showLabels(false);
        CurrentTime = 100.f;  // a gift is ready at once
    }
    // Holds the ready check back for up to five seconds; a remaining time above kHurryResetAbove
    // releases it sooner.
    isHurry = true;
    invoke("InitHuury", 5.0);
}

void Timer1::StartTimer(float startUnits) {
    // Drops a schedule that is still active, so a restart does not leave two ticks lowering the
    // time.
    if (isInvoking("TimerTickMS")) cancelInvoke("TimerTickMS");
    invokeRepeating("TimerTickMS", Interval / 60.0, Interval / 60.0);
    // Both fields must be set before the text is formatted, because the ready check in there reads
    // the time and may call StopTimer, which acts only on a running timer.
    isRunning = true;
    CurrentTime = startUnits;
    if (auto* t = TimerText.get()) t->text = GetTImeValueFormated();
}

void Timer1::TimerTickMS() {
    // The countdown stops at 0, where the gift is ready and collecting works.
    CurrentTime = std::max(0.f, CurrentTime - Interval);
    TimeOver();
}

void Timer1::TimeOver() {
    if (CurrentTime <= 0.f) {
        kb::logInfo("Time's Up . . . . .. . . . .  .");
        cancelInvoke("TimerTickMS");
    }
}

void Timer1::onUpdate() {
    runtime().store().setFloat(keys::currentTime, CurrentTime);
    CurrentTimeSeconds = CurrentTime / 60.f;
    // Calling this each frame is what notices that the gift has become ready.
    formatedTime = GetTImeValueFormated();
    const std::string shown = GetTImeValueFormated();
    if (auto* t = TimerText.get()) t->text = shown;
}

std::string Timer1::GetTImeValueFormated() {
    const long long total = static_cast<long long>(std::max(0.f, CurrentTime));
    // Units are split as if they were seconds, but 60 pass in a real second, so hours:minutes
    // reads as real minutes:seconds. 80000 gives 22 and 13, shown as "22:13". The hours wrap at
    // 24.
    const long long hours = (total / 3600) % 24, minutes = (total / 60) % 60, secs = total % 60;
    char buf[32];
    if (isCheckPointFormat) std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, minutes, secs);
    else std::snprintf(buf, sizeof buf, "%02lld:%02lld", hours, minutes);
    // The gift-ready check; at 0 too, where the countdown now stops.
    if (CurrentTime >= 0.f && CurrentTime <= kReadyAtOrBelow && !isHurry) {
        StopTimer();
        showLabels(false);
        runtime().store().setFloat(keys::currentTime, CurrentTime);
        isHurry = true;
        // Once the latch is released, a gift still waiting passes the check again, which repeats
        // the same steps without further effect on the time.
        invoke("HideHurry", 5.0);
    } else if (CurrentTime > kHurryResetAbove && isHurry) {
        isHurry = false;
    }
    return buf;
}

void Timer1::GenerateGifts() {
    // Collecting is allowed from a higher mark than the ready one, so a call at 400 units pays out
    // although the countdown still runs.
    if (CurrentTime < 0.f || CurrentTime > kCollectAtOrBelow) return;
    // The upper bound is exclusive: n is 1, 2 or 3, which picks both the picture and the amount,
    // so 2 shows Coins2 and pays 1000.
    const int n = _random.range(1, 4);
    const int coins = n * 500;
    if (auto* go = Coins1.get()) go->setActive(n == 1);
    if (auto* go = Coins2.get()) go->setActive(n == 2);
    if (auto* go = Coins3.get()) go->setActive(n == 3);
    invoke("FadeCoinsDialog", 2.5);
    auto& store = runtime().store();
    store.setInt(keys::TotalCoins, store.getInt(keys::TotalCoins) + coins);
    kb::logInfo("Gift timer: " + std::to_string(coins) + " coins collected");
    showLabels(true);
    StartTimer(kRestartAt);
}

void Timer1::FadeCoinsDialog() {
    for (auto* h : {&Coins1, &Coins2, &Coins3})
        if (auto* go = h->get()) go->setActive(false);
}

void Timer1::StopTimer() {
    if (isRunning) {
        isRunning = false;
        cancelInvoke("TimerTickMS");
    }
}

void Timer1::PauseTimer() { StopTimer(); }

void Timer1::ResumeTimer() {
    // Continues from the current time; the guard keeps a second tick from being scheduled on a
    // running timer.
    if (!isRunning) {
        invokeRepeating("TimerTickMS", Interval / 60.0, Interval / 60.0);
        isRunning = true;
    }
}

void Timer1::ShowOn(const Labels& labels) {
    timeRemaining = labels.timeRemaining;
    NextGiftAfter = labels.NextGiftAfter;
    Coins1 = labels.Coins1;
    Coins2 = labels.Coins2;
    Coins3 = labels.Coins3;
    TimerText = labels.TimerText;
    ReadyCaption = labels.ReadyCaption;
    // Counting shows the countdown; a ready gift hides it.
    showLabels(isRunning && CurrentTime > kReadyAtOrBelow);
    // Runs after the handles are replaced, so it hides the new menu's coin pictures.
    FadeCoinsDialog();
}

}  // namespace kerbside
