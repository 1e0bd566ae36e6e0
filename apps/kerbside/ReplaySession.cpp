#include "apps/kerbside/ReplaySession.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/PreferenceKeys.h"
#include "apps/kerbside/CrashReplay.h"
#include "apps/kerbside/ReplayLibrary.h"
#include "apps/kerbside/ReplayPlayer.h"
#include "apps/kerbside/ReplayRecorder.h"
#include "apps/kerbside/ScriptRunner.h"
#include "autoplay/RunDigest.h"
#include "content/ContentError.h"
#include "content/ContentPaths.h"
#include "frontend/WindowApp.h"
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
    std::fflush(stdout);
}

/// Reads and checks a replay for this game; null with the reason printed.
std::unique_ptr<replay::ReplayPlayer> openReplay(const std::filesystem::path& file) {
    std::string error;
    std::optional<replay::Replay> r = replay::readReplay(file, error);
    std::unique_ptr<replay::ReplayPlayer> player;
    if (r) player = replay::ReplayPlayer::create(std::move(*r), error);
    if (!player) std::fprintf(stderr, "kerbside: the replay '%s' is refused: %s\n", shown(file).c_str(), error.c_str());
    return player;
}

/// The end of a replay as the command line reports it; 0 when it agrees with the recording.
int reportEnd(replay::ReplayPlayer& p, bool verify) {
    if (auto at = p.divergedAt()) {
        std::printf("the replay diverges from the recording at frame %zu of %zu\n", *at, p.frameCount());
        return 1;
    }
    std::printf("coins %d, final bus pose digest %s\n", p.runtime().store().getInt(keys::TotalCoins),
                autoplay::digestText(autoplay::finalRunDigest(p.runtime(), p.observer().stages())).c_str());
    if (p.replay().crashed) std::printf("the recorded run crashed after frame %zu\n", p.frameCount());
    const std::string difference = p.compareEnding();
    if (!difference.empty()) {
        std::printf("the replay ends differently from the recording: %s\n", difference.c_str());
        return 1;
    }
    if (verify) std::printf("replay verified: %zu frames play as recorded\n", p.frameCount());
    return 0;
}

}  // namespace

int runReplay(const cli::Options& options) {
    std::unique_ptr<replay::ReplayPlayer> player = openReplay(*options.replay);
    if (!player) return 1;
    player->observer().onStage = printStage;
    const char* display = std::getenv("DISPLAY");
    const bool window = !options.verify && !options.headless && ((display && *display) || options.window);
    if (window) {
        kb::WindowOptions w;
        w.width = options.width;
        w.height = options.height;
        kb::WindowApp app(w);
        kb::Runtime viewer;  // takes the window's input: the replay plays only what it recorded
        if (!app.open(player->runtime())) return 1;
        app.routeInputTo(viewer.get<kb::Input>());
        while (!player->finished()) {
            player->step();
            player->runtime().get<kb::Application>().takePendingUrls();
            if (!app.frame(player->runtime(), false)) break;
            if (viewer.get<kb::Input>().getKeyDown(kb::Key::Escape)) break;
            viewer.advanceFrame(0);
        }
        app.finish();
        return reportEnd(*player, false);
    }
    while (player->step()) {
    }
    return reportEnd(*player, options.verify);
}

std::unique_ptr<replay::ReplayRecorder> startRecording(kb::Runtime& rt, const cli::Options& options,
                                                       const std::filesystem::path& dataDir, bool& failed) {
    failed = false;
    const std::filesystem::path folder = replay::ReplayLibrary::folderIn(dataDir);
    replay::ReplayLibrary library(folder);
    const std::filesystem::path file = options.record ? std::filesystem::path(*options.record) : library.newSessionFile();
    auto recorder = std::make_unique<replay::ReplayRecorder>(rt);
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
    if (!options.record) library.prune(-1);
    replay::armCrashReplay(&recorder->writer());
    return recorder;
}

int runScript(kb::Runtime& rt, const cli::Options& options, kb::WindowApp* window) {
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
    run.frame = [window](kb::Runtime& r, double& delta) {
        if (window) {
            bool open = window->frame(r);
            delta = r.time().unscaledDeltaTime();
            return open;
        }
        r.advanceFrame(1.0 / 60.0);
        delta = 1.0 / 60.0;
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
