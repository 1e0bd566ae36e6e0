#pragma once
// What both exit dialogs share: they slow the game to 0.01 while they are up
// and give back, on either button, the time scale that was in force when they
// opened (so "No" over a pause or result screen keeps that screen's pace).

#include "platform/core/Component.h"

namespace kerbside {

class ExitDialogue : public kb::Component {
public:
    /// Time scale while a dialog is up.
    static constexpr double kDialogueTimeScale = 0.01;
    /// The time scale the dialog found when it started.
    double timeScaleBefore() const { return timeScaleBefore_; }

protected:
    /// Notes the pace and slows the game down.
    void onStart() override;
    /// Gives the noted pace back.
    void restoreTimeScale();

private:
    double timeScaleBefore_ = 1;
};

}  // namespace kerbside
