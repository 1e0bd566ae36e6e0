/*
 * Connects replays, recordings and scripts to the command line and the game window. A replay is
 * read and checked by openReplay(), then stepped either in the window loop of viewReplay() or in a
 * bare loop, and for the command line reportEnd() turns the comparison into text and an exit code.
 * watchLevelReplay() shows one from inside a running game and returns whether the window is still
 * open. startRecording() and printRecordedEnd() stand at the two ends of a recorded run, with the
 * recorder's finish() due between them.
 */
#include "apps/kerbside/ReplaySession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/PreferenceKeys.h"
#include "app/QENTGameplaySettings.h"
#include "apps/kerbside/CrashReplay.h"
#include "apps/kerbside/ReplayLibrary.h"
#include "apps/kerbside/ReplayPlayer.h"
#include "apps/kerbside/ReplayRecorder.h"
#include "apps/kerbside/ScriptRunner.h"
#include "autoplay/RunDigest.h"
#include "content/ContentError.h"
#include "content/ContentPaths.h"
#include "content/hud/ReplayViewerHud.h"
#include "level/ReplayViewerControls.h"
#include "apps/kerbside/WindowModule.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/LogEscape.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {
namespace {

std::string shown(const std::filesystem::path& p) { return kb::escapeLogText(p.string()); }

void printStage(const autoplay::StageLine& line) {
    std::printf("%s\n", autoplay::formatStage(line).c_str());
    // Flushed line by line, so a stage shows when it is reached even if the output goes to a pipe.
    std::fflush(stdout);
}

/// Reads and checks a replay for this game; null with the reason printed.
std::unique_ptr<replay::ReplayPlayer> openReplay(const std::filesystem::path& file) {
    // Holds the reason from whichever step refused: create() runs only on a replay that was read
    // whole.
    std::string error;
    std::optional<replay::Replay> r = replay::readReplay(file, error);
    std::unique_ptr<replay::ReplayPlayer> player;
    if (r) player = replay::ReplayPlayer::create(std::move(*r), error);
    if (!player) std::fprintf(stderr, "kerbside: the replay '%s' is refused: %s\n", shown(file).c_str(), error.c_str());
    return player;
}

// Used for both a recording and its replay, so equal ends print equal lines.
std::string endLine(int coins, uint64_t digest) {
    return "coins " + std::to_string(coins) + ", final bus pose digest " + autoplay::digestText(digest);
}

/// The end of a replay as the command line reports it; 0 when it agrees with the recording.
int reportEnd(replay::ReplayPlayer& p, bool verify) {
    // Once diverged, the remaining frames are not played, so there is no end to compare.
    if (auto at = p.divergedAt()) {
        std::printf("the replay diverges from the recording at frame %zu of %zu\n", *at, p.frameCount());
        return 1;
    }
    std::printf("%s\n", endLine(p.runtime().store().getInt(keys::TotalCoins),
                               autoplay::finalRunDigest(p.runtime(), p.observer().stages()))
                           .c_str());
    if (p.replay().crashed) std::printf("the recorded run crashed after frame %zu\n", p.frameCount());
    // For a crashed run this is "", as no ending was recorded; it therefore returns 0 once all its
    // frames have matched.
    const std::string difference = p.compareEnding();
    if (!difference.empty()) {
        std::printf("the replay ends differently from the recording: %s\n", difference.c_str());
        return 1;
    }
    if (verify) std::printf("replay verified: %zu frames play as recorded\n", p.frameCount());
    return 0;
}

/// Plays a prepared replay in the window with the viewer's bar over it, until
/// the viewer leaves; input goes to the viewer, then back to `live`. False
/// when the window was closed.
bool viewReplay(GameWindow& app, replay::ReplayPlayer& player, kb::Runtime* live) {
    kb::Runtime viewer;  // takes the window's input: the replay plays only what it recorded
    kerbside::ReplayViewerControls& controls = content::buildReplayViewer(viewer);
    kb::Handle<kerbside::ReplayViewerControls> bar(&controls);
    app.routeInputTo(viewer.get<kb::Input>());
    app.setOverlay(&viewer);
    double total = 0, played = 0;
    // Splits the recorded time into frames already played and frames to come. With ten frames of
    // 0.5 s and four played, played is 2 and total is 3, then 5 after the sum below; the bar,
    // which subtracts start, runs from 0 to 3.
    for (size_t i = 0; i < player.frameCount(); ++i) (i < player.frame() ? played : total) += player.replay().frames[i].delta;
    const double start = played;
    total += played;
    bool open = true;
    kb::Application& replayApp = player.runtime().get<kb::Application>();
    // A recorded autoplay run never passed the start-up scene: pace it as the game would.
    kerbside::QENTGameplaySettings::ApplyFrameRatePolicy(player.runtime());
    while (bar && !bar->leaving()) {
        // speed() counts recorded frames for each drawn one: at 4, four are played and the last is
        // shown. The deltas stay as recorded, so faster viewing does not change the run.
        if (!bar->paused())
            for (int i = 0; i < bar->speed() && !player.finished() && !replayApp.quitRequested(); ++i) {
                // Read before step(), which moves frame() on to the next index. The finished()
                // test in the loop keeps the index in range.
                played += player.replay().frames[player.frame()].delta;
                player.step();
            }
        replayApp.takePendingUrls();  // a watched run opens no address
        replayApp.takePendingCaptures();  // and writes no screenshot
        bar->showProgress(played - start, total - start, player.finished() || replayApp.quitRequested());
        if (!app.frame(player.runtime(), false)) {
            open = replayApp.quitRequested();  // the recorded run quit: the window stays
            break;
        }
        // A fixed step of its own keeps the bar's pace apart from the replay's speed, and keeps
        // the bar running while the replay is paused, so that it can be resumed.
        viewer.advanceFrame(1.0 / 60.0);
    }
    // The overlay points at viewer, a local of this function, so it must be taken off before
    // returning.
    app.setOverlay(nullptr);
    if (live) app.routeInputTo(live->get<kb::Input>());
    return open;
}

}  // namespace

// Returns false only when the window was closed. A missing, refused or diverging replay gives
// true, since the window is still there for the live game, which is not advanced by this code
// while the replay plays.
bool watchLevelReplay(GameWindow& app, kb::Runtime& live, const std::filesystem::path& dataDir, int level) {
    const auto file = replay::ReplayLibrary(replay::ReplayLibrary::folderIn(dataDir)).newestOfLevel(level);
    if (!file) {
        kb::logWarning("no replay of level " + std::to_string(level) + " is kept in " + shown(dataDir));
        return true;
    }
    std::unique_ptr<replay::ReplayPlayer> player = openReplay(*file);
    if (!player) return true;
    // The copy holds the whole run up to the level's end: play up to the level unseen.
    const size_t from = player->lastLevelStart();
    // Runs without drawing: if the level's scene starts at frame 900, frames 0 to 899 are played
    // here. They cannot be skipped, because the level's state grows out of them. A divergence
    // makes step() return false and ends the loop early.
    while (player->frame() < from && player->step()) {
    }
    if (player->divergedAt()) {
        std::fprintf(stderr, "kerbside: the replay '%s' plays differently from its recording (frame %zu); not shown\n",
                     shown(*file).c_str(), *player->divergedAt());
        return true;
    }
    kb::logInfo("watching " + shown(*file));
    return viewReplay(app, *player, &live);
}

int runReplay(const cli::Options& options) {
    const char* display = std::getenv("DISPLAY");
    // Verifying or headless rules a window out, even if one was asked for. Otherwise a non-empty
    // DISPLAY or the window option is enough; a DISPLAY that is set but empty counts as none.
    const bool window = !options.verify && !options.headless && ((display && *display) || options.window);
    if (window) preloadWindowModule();  // loads while the replay's run is set up
    std::unique_ptr<replay::ReplayPlayer> player = openReplay(*options.replay);
    if (!player) return 1;
    // Set before the first step, or stages reached early would go unprinted.
    player->observer().onStage = printStage;
    if (window) {
        kb::WindowOptions w;
        w.width = options.width;
        w.height = options.height;
        w.fullscreen = options.fullscreen;
        if (options.screenshot) w.screenshotPath = *options.screenshot;
        if (options.frames) w.frames = *options.frames;  // a look at frame N (with --screenshot)
        std::string error;
        std::unique_ptr<GameWindow> window = makeGameWindow(w, error);
        if (!window) {
            std::fprintf(stderr, "kerbside: %s\n", kb::escapeLogText(error).c_str());
            return 1;
        }
        GameWindow& app = *window;
        if (!app.open(player->runtime())) return 1;
        viewReplay(app, *player, nullptr);
        const int windowCode = app.finish();
        // A replay left midway is not compared, as its state is not yet that of the recorded end.
        // A diverged one counts as finished and goes on to reportEnd().
        if (!player->finished()) {
            std::printf("left the replay at frame %zu of %zu\n", player->frame(), player->frameCount());
            return windowCode;
        }
        return reportEnd(*player, false);
    }
    // Frames run back to back with their recorded deltas and no waiting. The loop ends at the last
    // frame or at a divergence, which reportEnd() tells apart.
    while (player->step()) {
    }
    return reportEnd(*player, options.verify);
}

std::unique_ptr<replay::ReplayRecorder> startRecording(kb::Runtime& rt, const cli::Options& options,
                                                       const std::filesystem::path& dataDir, bool& failed) {
    // Tells two null results apart: failed becomes true when a file named in the options cannot be
    // written, while an automatic session recording that cannot start gives only a warning.
    failed = false;
    const std::filesystem::path folder = replay::ReplayLibrary::folderIn(dataDir);
    replay::ReplayLibrary library(folder);
    const std::filesystem::path file = options.record ? std::filesystem::path(*options.record) : library.newSessionFile();
    auto recorder = std::make_unique<replay::ReplayRecorder>(rt);
    // Level copies go to the library's folder even when the recording itself is written elsewhere.
    recorder->levelCopyFolder = folder;
    std::string error;
    uint64_t contentId = 0;
    try {
        contentId = replay::contentIdentity(content::dataDir());
    } catch (const content::ContentError&) {
    }
    if (!recorder->start(file, contentId, error)) {
        if (options.record) {
            std::fprintf(stderr, "kerbside: %s\n", kb::escapeLogText(error).c_str());
            failed = true;
        } else {
            kb::logWarning("this run is not recorded: " + error);
        }
        return nullptr;
    }
    // Done after start(), when the new file is on disk and counts as one of the kept sessions. A
    // recording to a named file adds no session to the library, so nothing is pruned for it.
    if (!options.record) library.prune(-1);
    // Armed only now, when the writer has an open file for a Crash chunk.
    replay::armCrashReplay(&recorder->writer());
    return recorder;
}

void printRecordedEnd(const replay::ReplayRecorder& recorder) {
    const auto& end = recorder.ended();
    // Empty until finish() has run, in which case nothing is printed.
    if (!end) return;
    std::printf("replay written: %s; its run:\n", shown(recorder.file()).c_str());
    for (const auto& stage : end->stages) printStage(stage);
    std::printf("%s\n", endLine(end->coins, end->digest).c_str());
}

int runScript(kb::Runtime& rt, const cli::Options& options, GameWindow* window) {
    std::ifstream in(*options.script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kerbside: cannot read the script '%s'\n", kb::escapeLogText(*options.script).c_str());
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto steps = script::parse(text, error);
    if (!steps) {
        std::fprintf(stderr, "kerbside: %s: %s\n", kb::escapeLogText(*options.script).c_str(), kb::escapeLogText(error).c_str());
        return 1;
    }
    script::RunOptions run;
    run.window = window != nullptr;
    // In the window the runtime takes the real time since the last frame,
    // cut to what the script's step has left, then the window draws it.
    auto last = std::chrono::steady_clock::now();
    // The lambda keeps its own copy of last, hence mutable, and measures from the previous call.
    // If 0.05 s have passed and maxDelta is 0.02, the runtime gets 0.02 and the other 0.03 are not
    // carried over, as last has already moved to now.
    run.frame = [window, last](kb::Runtime& r, double maxDelta, double& delta) mutable {
        if (window) {
            const auto now = std::chrono::steady_clock::now();
            const double real = std::chrono::duration<double>(now - last).count();
            last = now;
            r.advanceFrame(std::min(real, maxDelta));
            delta = r.time().unscaledDeltaTime();
            return window->frame(r, false);
        }
        // Without a window the step does not depend on the clock, so a script takes the same
        // deltas on a slow or a fast machine.
        r.advanceFrame(std::min(script::kStepFrame, maxDelta));
        delta = r.time().unscaledDeltaTime();
        return true;
    };
    error = script::run(rt, *steps, run);
    if (!error.empty()) {
        std::fprintf(stderr, "kerbside: %s: %s\n", kb::escapeLogText(*options.script).c_str(), kb::escapeLogText(error).c_str());
        return 1;
    }
    std::printf("script %s passed\n", kb::escapeLogText(*options.script).c_str());
    return 0;
}

}  // namespace kerbside
