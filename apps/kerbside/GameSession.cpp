#include "apps/kerbside/GameSession.h"
#include "apps/kerbside/HeadlessHeap.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/PreferenceKeys.h"
#include "app/QENTGameplaySettings.h"
#include "apps/kerbside/CrashReplay.h"
#include "apps/kerbside/ReplayRecorder.h"
#include "apps/kerbside/ReplaySession.h"
#include "apps/kerbside/WindowModule.h"
#include "autoplay/Autoplay.h"
#include "content/ContentError.h"
#include "content/ContentRegistry.h"
#include "platform/app/Application.h"
#include "platform/app/FrameStats.h"
#include "platform/app/ReplayRequests.h"
#include "platform/core/Log.h"
#include "platform/core/LogEscape.h"
#include "platform/core/Runtime.h"
#include "platform/store/DataFolder.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {
namespace {

/// A headless run's heap in one piece (a headless level peaks near 20 MiB).
constexpr std::size_t kHeadlessHeapBytes = 32u << 20;

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

/// Keeps a log file open for the run and copies every line into it.
class LogFile {
public:
    bool open(const std::string& path) {
        out_.open(path, std::ios::app);
        if (!out_) return false;
        id_ = kb::Log::addSink([this](const kb::LogLine& line) {
            const char* level = line.level == kb::LogLevel::Error     ? "error: "
                                : line.level == kb::LogLevel::Warning ? "warning: "
                                : line.level == kb::LogLevel::Verbose ? "verbose: "
                                                                      : "";
            out_ << level << line.text << '\n';
            out_.flush();  // a crash keeps what was logged
        });
        return true;
    }
    ~LogFile() {
        if (id_) kb::Log::removeSink(id_);
    }

private:
    std::ofstream out_;
    int id_ = 0;
};

kb::WindowOptions windowOptions(const cli::Options& options) {
    kb::WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    w.fullscreen = options.fullscreen;
    if (options.frames) w.frames = *options.frames;
    if (options.screenshot) w.screenshotPath = *options.screenshot;
    // A plain launch or a script opens on the start-up card, whose wait hides
    // the warm-up; autoplay and --scene open a level in the first frames.
    w.warmUpAfterFirstFrame = !options.autoplay && !options.scene;
    return w;
}

/// A window from the window module; null, with the reason on stderr, when
/// the module cannot be loaded.
std::unique_ptr<GameWindow> makeWindow(const cli::Options& options) {
    std::string error;
    std::unique_ptr<GameWindow> window = makeGameWindow(windowOptions(options), error);
    if (!window) std::fprintf(stderr, "kerbside: %s\n", kb::escapeLogText(error).c_str());
    return window;
}

std::string knownScenes(kb::Runtime& rt) {
    std::string list;
    for (const auto& n : rt.scenes().names()) list += (list.empty() ? "" : ", ") + n;
    return list;
}

/// Wall time of headless frames, for --stats (the window measures its own).
class HeadlessFrameTimer {
public:
    HeadlessFrameTimer() : last_(std::chrono::steady_clock::now()) {}
    void restart() { last_ = std::chrono::steady_clock::now(); }
    /// A frame ended now: it took the time since the last one ended (or the restart).
    void frameEnded() {
        auto now = std::chrono::steady_clock::now();
        stats_.addFrame(std::chrono::duration<double>(now - last_).count());
        last_ = now;
    }
    const kb::FrameStats& stats() const { return stats_; }

private:
    std::chrono::steady_clock::time_point last_;
    kb::FrameStats stats_;
};

void printStats(const kb::FrameStats& stats) {
    std::printf("stats: %s\n", stats.summary().c_str());
    std::fflush(stdout);
}

/// Plays levels first..last with the autoplay driver; with a window, each of
/// the driver's frames is drawn (the window never advances the runtime itself).
int runAutoplay(kb::Runtime& rt, int first, int last, replay::ReplayRecorder* recorder, GameWindow* window = nullptr,
                HeadlessFrameTimer* timer = nullptr) {
    autoplay::AutoplayOptions ap;
    if (recorder)
        ap.onChooseLevel = [recorder](int level, const std::string& scene) {
            recorder->command({replay::Command::Kind::ChooseLevel, level, scene});
        };
    if (window) ap.onFrame = [window](kb::Runtime& r) { return window->frame(r, false); };
    else if (timer) ap.onFrame = [timer](kb::Runtime&) { timer->frameEnded(); return true; };
    if (timer) timer->restart();
    ap.onStage = [](const autoplay::StageLine& line) { std::printf("%s\n", autoplay::formatStage(line).c_str()); std::fflush(stdout); };
    for (int level = first; level <= last; ++level) {
        std::printf("level %d\n", level);
        ap.viaNextButton = level > first;  // later levels through the complete screen's next button
        autoplay::AutoplayResult result = autoplay::playLevel(rt, level, ap);
        if (!result.completed) {
            std::printf("level %d not completed: %s\n", level, result.stuck.c_str());
            if (recorder) {
                recorder->finish("level " + std::to_string(level) + " not completed: " + result.stuck);
                std::printf("the replay of this run is in %s\n", kb::escapeLogText(recorder->file().string()).c_str());
            }
            return 1;
        }
        std::printf("level %d completed in %.2f s of game time, coins %d -> %d\n", level, result.gameSeconds,
                    result.coinsBefore, result.coinsAfter);
    }
    return 0;
}

}  // namespace

int runSession(const cli::Options& options) {
    kb::Log::setQuiet(options.quiet);
    kb::Log::setVerbose(options.verbose);
    LogFile logFile;
    if (options.logFile && !logFile.open(*options.logFile)) {
        std::fprintf(stderr, "kerbside: cannot write the log file '%s'\n", kb::escapeLogText(*options.logFile).c_str());
        return 1;
    }
    // A replay plays on a store of its own: it needs no data folder.
    if (options.replay) {
        try {
            return runReplay(options);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kerbside: the replay could not be played: %s\n", e.what());
            return 1;
        }
    }

    std::optional<std::filesystem::path> dirOverride;
    if (options.dataDir) dirOverride = *options.dataDir;
    std::filesystem::path dataDir = kb::resolveDataFolder(dirOverride);
    std::string error;
    if (!kb::ensureDataFolder(dataDir, error)) {
        std::fprintf(stderr, "kerbside: %s\n", error.c_str());
        return 1;
    }
    // Held to the end of the session: two games on one folder would lose each other's rewards.
    std::unique_ptr<kb::DataFolderLock> folderLock = kb::DataFolderLock::acquire(dataDir, error);
    if (!folderLock) {
        std::fprintf(stderr, "kerbside: %s\n", kb::escapeLogText(error).c_str());
        return 1;
    }

    const bool display = displayAvailable();
    if (options.window && !display) {
        std::fprintf(stderr, "kerbside: --window needs a display, and none was found (DISPLAY and WAYLAND_DISPLAY are unset)\n");
        return 1;
    }
    const bool useWindow = options.window || (!options.headless && display);
    // The window's libraries load on a thread of their own while the data is read.
    if (options.autoplay ? options.window : useWindow) preloadWindowModule();
    else reserveHeadlessHeap(kHeadlessHeapBytes);

    kb::Runtime rt;
    // Headless, nothing draws: what only feeds drawing (particles, walk poses, shadow ranges) is skipped.
    rt.setPresenting(options.autoplay ? options.window : useWindow);
    rt.setStore(kb::PreferenceStore::open(kb::preferenceFile(dataDir)));
    rt.get<kb::Application>().setDataFolder(dataDir);
    unsigned long long seed = options.seed ? *options.seed
                                           : static_cast<unsigned long long>(
                                                 std::chrono::system_clock::now().time_since_epoch().count());
    rt.random().setSeed(seed);
    kb::logInfo("random seed " + std::to_string(seed));

    int levelCount = 0;
    try {
        levelCount = content::registerAll(rt);
    } catch (const content::ContentError& e) {
        std::fprintf(stderr, "kerbside: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {  // a fault no loader foresaw still stops the start cleanly
        std::fprintf(stderr, "kerbside: the game's content could not be loaded: %s\n", e.what());
        return 1;
    }

    auto checkLevel = [&](int n) {
        if (n < levelCount) return true;
        std::fprintf(stderr, "kerbside: there is no level %d (the game has levels 0 to %d)\n", n, levelCount - 1);
        return false;
    };
    if (options.scene && !rt.scenes().canonicalName(*options.scene)) {
        // The name is typed text: printed escaped, so it cannot break or disguise the line.
        std::fprintf(stderr, "kerbside: unknown scene '%s'; known scenes: %s\n", kb::escapeLogText(*options.scene).c_str(),
                     knownScenes(rt).c_str());
        return 2;
    }
    if (options.level && !checkLevel(*options.level)) return 2;
    if (options.levelsLast && !checkLevel(*options.levelsLast)) return 2;
    if (options.level) rt.store().setInt(keys::SelectedLevel, *options.level);

    // Every run records itself (a crash or a failed autoplay leaves its replay).
    bool recordFailed = false;
    std::unique_ptr<replay::ReplayRecorder> recorder = startRecording(rt, options, dataDir, recordFailed);
    if (recordFailed) return 1;
    struct Disarm {
        ~Disarm() { replay::armCrashReplay(nullptr); }
    } disarm;
    auto finished = [&](int code, const char* result) {
        if (recorder) {
            const bool open = recorder->recording();
            recorder->finish(code == 0 ? result : "failed");
            // --record: end as the replay will, so the two can be compared line by line.
            if (options.record && open && !options.quiet) printRecordedEnd(*recorder);
        }
        return code;
    };
    auto open = [&](const std::string& scene, bool now) {
        if (recorder) recorder->command({now ? replay::Command::Kind::OpenScene : replay::Command::Kind::LoadScene, 0, scene});
        if (now) rt.openScene(scene);
        else rt.loadScene(scene);
    };

    if (options.autoplay) {
        int first = options.level ? *options.level : *options.levelsFirst;
        int last = options.level ? *options.level : *options.levelsLast;
        if (!options.window) {  // headless unless asked
            HeadlessFrameTimer timer;
            int code = runAutoplay(rt, first, last, recorder.get(), nullptr, options.stats ? &timer : nullptr);
            if (options.stats) printStats(timer.stats());
            code = finished(code, "done");
            // What must outlive the run is written now; the rest (the scene,
            // physics, every component) the kernel frees faster than teardown.
            recorder.reset();
            rt.setStore(nullptr);  // closes the store file (nothing reads the store after this)
            std::fflush(nullptr);
            std::_Exit(code);
        }
        std::unique_ptr<GameWindow> window = makeWindow(options);
        if (!window) return 1;
        GameWindow& app = *window;
        if (!app.open(rt)) return 1;
        // The driver opens the level itself, past the start-up scene that applies the frame-rate policy.
        QENTGameplaySettings::ApplyFrameRatePolicy(rt);
        int code = runAutoplay(rt, first, last, recorder.get(), &app);
        // Let the watcher see the last result screen for a few seconds; the
        // last of those frames is the one --screenshot keeps.
        constexpr int kResultFrames = 180;
        for (int i = 0; i < kResultFrames; ++i) {
            if (i == kResultFrames - 1) rt.get<kb::Application>().quit();
            if (!app.frame(rt)) break;
        }
        if (options.stats) printStats(app.frameStats());
        int windowCode = app.finish();
        return finished(code != 0 ? code : windowCode, "done");
    }

    open(std::string(scenes::Startup), true);
    if (options.scene) open(*options.scene, false);  // replaces the start-up scene after its first frame

    if (options.script) {
        if (!useWindow) return finished(runScript(rt, options, nullptr), "script passed");
        std::unique_ptr<GameWindow> window = makeWindow(options);
        if (!window) return finished(1, "");
        GameWindow& app = *window;
        if (!app.open(rt)) return finished(1, "");
        int code = runScript(rt, options, &app);
        int windowCode = app.finish();
        return finished(code != 0 ? code : windowCode, "script passed");
    }

    if (useWindow) {
        std::unique_ptr<GameWindow> window = makeWindow(options);
        if (!window) return finished(1, "");
        GameWindow& app = *window;
        if (!app.open(rt)) return finished(1, "");
        while (app.frame(rt)) {
            // "Watch replay" on a result screen: watched between two frames of the game.
            if (auto level = rt.get<kb::ReplayRequests>().takeWatch())
                if (!watchLevelReplay(app, rt, dataDir, *level)) break;
        }
        int code = app.finish();
        if (options.stats) printStats(app.frameStats());
        return finished(code, "quit");
    }

    HeadlessFrameTimer timer;
    if (!options.frames) {
        std::printf("No window: running the autoplay demo of level 0 (kerbside --help lists the options).\n");
        int code = runAutoplay(rt, 0, 0, recorder.get(), nullptr, options.stats ? &timer : nullptr);
        if (options.stats) printStats(timer.stats());
        return finished(code, "done");
    }
    timer.restart();
    for (int i = 0; i < *options.frames && !rt.get<kb::Application>().quitRequested(); ++i) {
        rt.advanceFrame(1.0 / 60.0);
        timer.frameEnded();
    }
    if (options.stats) printStats(timer.stats());
    kb::logInfo("ran " + std::to_string(*options.frames) + " frames headless; open scene '" + rt.sceneName() + "'");
    return finished(0, "done");
}

}  // namespace kerbside
