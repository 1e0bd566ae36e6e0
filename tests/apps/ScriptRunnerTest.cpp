// Scripts: every bad line is refused before anything runs, naming its line;
// steps run against the real scenes (expectations of the store and of what
// is shown, a wait that ends behind a paused game).

#include <gtest/gtest.h>

#include <fstream>

#include "app/PreferenceKeys.h"
#include "apps/kerbside/ScriptRunner.h"
#include "app/SceneNames.h"
#include "content/ContentRegistry.h"
#include "level/DriverControls.h"
#include "menus/DailyRewardsHandler.h"
#include "level/GameplayController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Widgets.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace {

using kerbside::script::parse;

TEST(ScriptParse, ABadLineIsNamedBeforeAnyStepRuns) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", "line 2: unknown step 'jump'"},
        {"# comment\n\nwait soon\n", "line 3: wait takes seconds"},
        {"wait -1\n", "line 1: wait takes seconds"},
        {"key Hyper\n", "line 1: unknown key 'Hyper'"},
        {"hold W\n", "line 1: hold takes a key name and seconds"},
        {"lever X\n", "line 1: lever takes R, P or D"},
        {"click\n", "line 1: click takes one button name"},
        {"expect-store\n", "line 1: expect-store takes a key and a value"},
        {"quit now\n", "line 1: quit takes nothing"},
        {"type\n", "line 1: type takes the text to type"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.text, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
    std::string error;
    auto steps = parse("wait 2.5\r\nclick PlayButton\nkey Escape\nhold W 3\nlever P\nscreenshot a.png\n"
                       "expect-store CompanyName Big Bus Co\nexpect-shown MainMenu\ntype  Kerbside  Lines \nquit\n",
                       error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 10u);
    EXPECT_EQ((*steps)[0].seconds, 2.5);
    EXPECT_EQ((*steps)[6].value, "Big Bus Co") << "a stored text keeps its spaces";
    EXPECT_EQ((*steps)[8].value, "Kerbside  Lines") << "typed text keeps its inner spaces";
    EXPECT_EQ((*steps)[9].line, 10);
}

/// The real game from its start-up scene, on a store in memory, stepped by
/// frames of the given lengths in turn (1/60 s unless told).
struct ScriptedGame {
    /// With firstStart, an empty store and the reward check not yet done this run.
    explicit ScriptedGame(std::vector<double> frameLengths = {1.0 / 60.0}, bool firstStart = false)
        : frames(std::move(frameLengths)) {
        kb::Log::setQuiet(true);
        rt.setStore(kb::PreferenceStore::openInMemory());
        // A named company and this run's reward check done: nothing covers the main menu.
        if (!firstStart) rt.store().setString(kerbside::keys::DriverName, "Sam");
        rewardsChecked = kerbside::DailyRewardsHandler::CheckedThisRun;
        kerbside::DailyRewardsHandler::CheckedThisRun = !firstStart;
        content::registerAll(rt);
        rt.openScene(kerbside::scenes::Startup);
    }
    ~ScriptedGame() {
        kerbside::DailyRewardsHandler::CheckedThisRun = rewardsChecked;
        kb::Log::setQuiet(false);
    }
    std::string run(const std::string& text) {
        std::string error;
        auto steps = parse(text, error);
        if (!steps) return "parse: " + error;
        kerbside::script::RunOptions options;
        options.frame = [this](kb::Runtime& r, double maxDelta, double& delta) {
            r.advanceFrame(std::min(frames[next++ % frames.size()], maxDelta));
            delta = r.time().unscaledDeltaTime();
            return true;
        };
        return kerbside::script::run(rt, *steps, options);
    }

    kb::Runtime rt;
    std::vector<double> frames;
    size_t next = 0;
    bool rewardsChecked = false;
};

class ScriptRun : public ::testing::Test {
protected:
    std::string run(const std::string& text) { return game.run(text); }
    ScriptedGame game;
    kb::Runtime& rt = game.rt;
};

TEST_F(ScriptRun, TypedTextFillsTheFocusedField) {
    // No company yet: the main menu opens the profile editor.
    EXPECT_EQ(run("wait 3\nexpect-shown CompanyEditor\nclick CompanyNameField\ntype Big Bus Co\nkey Enter\nwait 0.1\n"
                  "expect-store CompanyName Big Bus Co\n"),
              "");
}

TEST_F(ScriptRun, StepsPassAndFailOnTheGameItself) {
    rt.store().setString("CompanyName", "Big Bus Co");
    EXPECT_EQ(run("wait 3\nexpect-shown StartButton\nexpect-store CompanyName Big Bus Co\nexpect-store Unwritten 0\n"), "");
    EXPECT_EQ(run("expect-store CompanyName Small Bus Co\n"),
              "line 1: expected 'CompanyName' to be 'Small Bus Co', it is 'Big Bus Co'");
    EXPECT_EQ(run("\nexpect-shown MissionSelection\n"), "line 2: expected 'MissionSelection' to be shown, and it is not");
    EXPECT_EQ(run("click StartButton\nwait 1\nclick LevelsButton\nwait 3\nclick Level1\nwait 0.5\nclick PlayButton\n"
                  "wait 3\nlever P\n"),
              "line 9: the gear lever is not on the screen");
    EXPECT_EQ(run("click ConfirmButton\nwait 1\nexpect-store SelectedLevel 0\nclick EngineStartButton\nwait 0.5\nlever P\n"), "");
    // Held keys drive: W for two seconds moves the bus (after the lever back in D).
    auto* gc = rt.findObjectOfType<kerbside::GameplayController>();
    ASSERT_TRUE(gc && gc->currentVehicle);
    const kb::Vec3 parked = gc->currentVehicle->transform().position();
    EXPECT_EQ(run("lever D\nhold W 2\n"), "");
    EXPECT_GT(kb::distance(gc->currentVehicle->transform().position(), parked), 1.f) << "the held key did not drive";
    EXPECT_EQ(run("lever P\n"), "");
    auto* controls = rt.findObjectOfType<kerbside::DriverControls>();
    ASSERT_TRUE(controls && controls->gearLever);
    EXPECT_EQ(controls->gearLever->value(), kerbside::DriverControls::kLeverPark) << "the press on the track moved the lever";
    EXPECT_EQ(run("screenshot shot.png\n"), "line 1: screenshot needs a window (run without --headless)");
    // A wait counts frame time as the player lives it: it ends behind the pause (time scale 0.01) too.
    const double before = rt.time().unscaledTime();
    EXPECT_EQ(run("click PauseButton\nwait 2\nexpect-shown PauseScreen\n"), "");
    EXPECT_NEAR(rt.time().unscaledTime() - before, 2.0, 1.0 / 60.0);
    EXPECT_EQ(run("quit\nclick Nowhere\n"), "") << "nothing runs after quit";
}

TEST(ScriptFrameRate, TheSameScriptDrivesTheSameWayAtAnyFrameRate) {
    // Into level 0, then short taps of W and S as a player places the bus:
    // steady 60 fps against an uneven window (25 to 144 fps, never a whole
    // number of physics steps) must end with the bus in the same place.
    const std::string script =
        "wait 3\nclick StartButton\nwait 1\nclick LevelsButton\nwait 3\nclick Level1\nwait 0.5\nclick PlayButton\n"
        "wait 3\nclick ConfirmButton\nwait 1\nclick EngineStartButton\nwait 0.5\nlever D\n"
        "hold W 0.7\nwait 1.3\nhold W 0.65\nhold A 0.3\nwait 0.45\nhold S 0.25\nwait 2\nkey W\nwait 1\n";
    auto drive = [&](std::vector<double> frames) {
        ScriptedGame game(std::move(frames));
        game.rt.store().setString(kerbside::keys::CompanyName, "Big Bus Co");
        EXPECT_EQ(game.run(script), "");
        auto* gc = game.rt.findObjectOfType<kerbside::GameplayController>();
        EXPECT_TRUE(gc && gc->currentVehicle);
        return gc && gc->currentVehicle ? gc->currentVehicle->transform().position() : kb::Vec3{0, 0, 0};
    };
    const kb::Vec3 steady = drive({1.0 / 60.0});
    const kb::Vec3 uneven = drive({1.0 / 25.0, 1.0 / 144.0, 0.031, 1.0 / 90.0, 0.0137});
    ScriptedGame parked;
    parked.rt.store().setString(kerbside::keys::CompanyName, "Big Bus Co");
    ASSERT_EQ(parked.run(script.substr(0, script.find("hold W"))), "");
    auto* gc = parked.rt.findObjectOfType<kerbside::GameplayController>();
    ASSERT_TRUE(gc && gc->currentVehicle);
    EXPECT_GT(kb::distance(steady, gc->currentVehicle->transform().position()), 0.5f) << "the taps moved the bus";
    EXPECT_LT(kb::distance(steady, uneven), 0.005f) << "steady (" << steady.x << ", " << steady.z << ") against uneven ("
                                                     << uneven.x << ", " << uneven.z << ")";
}

TEST(NewcomerScript, AFirstStartParksAtBothStopsOfLevelZeroOnTheFirstAttempt) {
    // The shipped newcomer script, headless: its screenshots become the one
    // frame they take in the window, so every step lands where it did there.
    std::ifstream in(KERBSIDE_NEWCOMER_SCRIPT);
    ASSERT_TRUE(in) << KERBSIDE_NEWCOMER_SCRIPT;
    std::string text;
    for (std::string line; std::getline(in, line);)
        text += (line.rfind("screenshot ", 0) == 0 ? "wait 0.016666666666666666" : line) + "\n";
    ScriptedGame game({1.0 / 60.0}, true);
    int fails = 0, parks = 0;
    bool wasParked = false;
    kerbside::script::RunOptions options;
    options.frame = [&](kb::Runtime& r, double maxDelta, double& delta) {
        r.advanceFrame(std::min(1.0 / 60.0, maxDelta));
        delta = r.time().unscaledDeltaTime();
        // A park is the door button coming up; a failed level records why.
        kb::GameObject* door = r.find("DoorOpenButton");
        const bool parked = door && door->activeInHierarchy();
        parks += parked && !wasParked;
        wasParked = parked;
        if (auto* gc = r.findObjectOfType<kerbside::GameplayController>(); gc && !gc->failReason.empty()) ++fails;
        return true;
    };
    std::string error;
    auto steps = parse(text, error);
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ(kerbside::script::run(game.rt, *steps, options), "");
    EXPECT_EQ(parks, 2) << "parked at the pickup and at the drop, once each";
    EXPECT_EQ(fails, 0);
    EXPECT_GT(game.rt.store().getInt(kerbside::keys::LevelStars(0)), 0) << "the level was completed";
}

}  // namespace
