// The first level's hints along a whole level as the autoplay driver plays
// it: the corner hint while the bus nears the pickup stop, the door hint once
// parked, the drive-on hint once everyone is aboard, each shown once; the
// hint hand over the lever; none while a
// dialog is up (a pause in the middle of a hint, the mission dialog, the
// complete screen); and none at all on the second level.

#include <gtest/gtest.h>

#include "app/PreferenceKeys.h"
#include "autoplay/Autoplay.h"
#include "content/ContentRegistry.h"
#include "content/hud/FirstLevelHints.h"
#include "level/GameplayController.h"
#include "level/GameplayScreensHandler.h"
#include "level/LevelInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "stations/ParkingController.h"

namespace {

bool shown(const kb::Handle<kb::GameObject>& o) { return o && o->activeInHierarchy(); }

/// What one played level showed, frame by frame.
struct HintLog {
    int cornersShows = 0, doorShows = 0, driveShows = 0, handFrames = 0;
    int cornersFarFromStop = 0, doorWithoutButton = 0, driveBeforeBoarding = 0;
    int overDialog = 0;           // a hint drawn while a dialog is up
    int pausedFrames = 0;         // frames behind the pause the test opened
    bool handBesideLever = false;
    bool cornersWas = false, doorWas = false, driveWas = false;
};

class FirstLevelHintsPlay : public ::testing::Test {
protected:
    kb::Runtime rt;
    void SetUp() override {
        kb::Log::setQuiet(true);
        rt.setStore(kb::PreferenceStore::openInMemory());
        rt.random().setSeed(7);
        content::registerAll(rt);
    }
    void TearDown() override { kb::Log::setQuiet(false); }

    bool click(const char* name) {
        kb::GameObject* o = rt.find(name);
        return o && rt.get<kb::EventSystem>().click(*o);
    }

    /// Plays a level; with pauseOnCorners, pauses for 30 frames when the corner hint first shows.
    HintLog play(int level, bool pauseOnCorners) {
        HintLog log;
        int pauseLeft = -1;
        autoplay::AutoplayOptions options;
        options.onFrame = [&](kb::Runtime& r) {
            auto* hints = r.findObjectOfType<content::FirstLevelHints>();
            auto* gc = r.findObjectOfType<kerbside::GameplayController>();
            if (!hints || !gc) return true;
            const bool corners = shown(hints->CornersHint), door = shown(hints->DoorHint), hand = shown(hints->HandIcon),
                       drive = shown(hints->DriveHint);
            auto* screens = kerbside::GameplayScreensHandler::Instance.get();
            const bool dialog = shown(gc->missionSelection) || shown(gc->ObjectiveController) ||
                                (screens && (shown(screens->PauseScreen) || shown(screens->GCScreen) || shown(screens->GFScreen)));
            if (dialog && (corners || door || hand || drive)) ++log.overDialog;
            log.cornersShows += corners && !log.cornersWas;
            log.doorShows += door && !log.doorWas;
            log.driveShows += drive && !log.driveWas;
            log.cornersWas = corners;
            log.doorWas = door;
            log.driveWas = drive;
            const kerbside::LevelInfo* playing = gc->selectedLevelInfo();
            if (drive && !(playing && playing->isPassengerDropped)) ++log.driveBeforeBoarding;
            log.handFrames += hand;
            if (door && !shown(gc->DoorOpenButton)) ++log.doorWithoutButton;
            if (corners) {
                bool near = false;
                for (auto* bay : r.componentsOfType<kerbside::ParkingController>())
                    near = near || glm::length(bay->transform().position() - gc->currentVehicle->transform().position()) <
                                       hints->CornersHintRange;
                if (!near) ++log.cornersFarFromStop;
            }
            if (hints->HandIcon && hints->HandIcon->transform().parent())
                log.handBesideLever = hints->HandIcon->transform().parent()->gameObject().name() == "GearLever";

            // A pause in the middle of the corner hint hides it, and resuming gives it back.
            if (pauseOnCorners && corners && pauseLeft < 0) {
                EXPECT_TRUE(click("PauseButton"));
                pauseLeft = 30;
            } else if (pauseLeft > 0) {
                log.pausedFrames += screens && shown(screens->PauseScreen);
                if (--pauseLeft == 0) {
                    EXPECT_TRUE(click("ResumeButton"));
                }
            }
            return true;
        };
        const autoplay::AutoplayResult run = autoplay::playLevel(rt, level, options);
        EXPECT_TRUE(run.completed) << run.stuck;
        return log;
    }
};

TEST_F(FirstLevelHintsPlay, EachHintShowsOnceAtItsMomentAndNeverOverADialog) {
    const HintLog log = play(0, true);
    EXPECT_EQ(log.cornersShows, 2) << "once, and back once after the pause";
    EXPECT_EQ(log.cornersFarFromStop, 0) << "only near an armed stop";
    EXPECT_EQ(log.doorShows, 1) << "at the pickup stop, not again at the drop";
    EXPECT_EQ(log.doorWithoutButton, 0);
    EXPECT_EQ(log.driveShows, 1) << "once everyone is aboard, until the bus is on its way";
    EXPECT_EQ(log.driveBeforeBoarding, 0);
    EXPECT_GT(log.pausedFrames, 20) << "the pause was really up";
    EXPECT_EQ(log.overDialog, 0) << "no hint over the mission dialog, the pause or the complete screen";
    EXPECT_TRUE(log.handBesideLever) << "the hint hand points at the lever";
}

TEST_F(FirstLevelHintsPlay, TheSecondLevelShowsNoHints) {
    rt.store().setInt(kerbside::keys::UnlockedLevelsCount, 2);
    const HintLog log = play(1, false);
    EXPECT_EQ(log.cornersShows, 0);
    EXPECT_EQ(log.doorShows, 0);
    EXPECT_EQ(log.driveShows, 0);
    EXPECT_EQ(log.handFrames, 0);
}

}  // namespace
