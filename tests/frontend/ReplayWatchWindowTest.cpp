// "Watch replay" in the window: level 0 played by the autoplay driver while it
// is recorded, then the complete screen's button pressed as a player would;
// the level plays again in the window under the viewer's bar, and the stored
// progress is the same afterwards, row for row.

#include <gtest/gtest.h>

#include "tests/frontend/WindowTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "apps/kerbside/FrontendWindow.h"
#include "apps/kerbside/ReplayFile.h"
#include "apps/kerbside/ReplayRecorder.h"
#include "apps/kerbside/ReplaySession.h"
#include "autoplay/Autoplay.h"
#include "content/ContentPaths.h"
#include "content/ContentRegistry.h"
#include "frontend/WindowApp.h"
#include "frontend/capture/ImageFile.h"
#include "platform/app/Application.h"
#include "platform/app/ReplayRequests.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"

namespace {

namespace fs = std::filesystem;
using namespace kerbside::replay;

using kbtest::screenshotFolder;

TEST(ReplayWatchWindow, TheCompleteScreensButtonPlaysTheLevelAgainAndChangesNoProgress) {
    const fs::path data = screenshotFolder() / "watch-replay";
    fs::remove_all(data);
    fs::create_directories(data);
    kb::Log::setQuiet(true);
    kb::Runtime rt;
    rt.setStore(kb::PreferenceStore::open(kb::preferenceFile(data)));
    rt.get<kb::Application>().setDataFolder(data);
    rt.random().setSeed(4);
    content::registerAll(rt);
    ReplayRecorder recorder(rt);
    recorder.levelCopyFolder = data / "replays";
    std::string error;
    ASSERT_TRUE(recorder.start(data / "session.kbreplay", contentIdentity(content::dataDir()), error)) << error;
    autoplay::AutoplayOptions options;
    options.onChooseLevel = [&](int level, const std::string& scene) {
        recorder.command({Command::Kind::ChooseLevel, level, scene});
    };
    const auto run = autoplay::playLevel(rt, 0, options);
    kb::Log::setQuiet(false);
    ASSERT_TRUE(run.completed) << run.stuck;
    const std::vector<kb::StoreRow> before = rt.store().rows();

    kb::WindowOptions w;
    w.frames = 150;  // the viewer's frames: the screenshot is the last
    w.pace = false;
    w.screenshotPath = data / "watching.png";
    kerbside::FrontendWindow app(w);
    ASSERT_TRUE(app.open(rt));
    kb::GameObject* button = rt.find("WatchReplayButton");
    ASSERT_NE(button, nullptr) << "the complete screen has no Watch replay";
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*button));
    auto level = rt.get<kb::ReplayRequests>().takeWatch();
    ASSERT_EQ(level, 0);
    EXPECT_FALSE(kerbside::watchLevelReplay(app, rt, data, *level)) << "the frame limit ends the watching";
    EXPECT_EQ(app.finish(), 0);

    auto image = kb::frontend::readPng(data / "watching.png", error);
    ASSERT_TRUE(image) << error;
    // The viewer's bar across the top (dark strip, yellow status, blue and red buttons).
    auto pixel = [&](int x, int y) { return &image->pixels[(size_t(y) * image->width + x) * 4]; };
    const uint8_t* leave = pixel(880, 100);  // the red LEAVE button, left of its caption
    EXPECT_GT(leave[0], 120);
    EXPECT_LT(leave[2], 90);
    const uint8_t* pause = pixel(645, 100);  // the blue PAUSE button, left of its caption
    EXPECT_GT(pause[2], 150);
    EXPECT_EQ(rt.store().rows(), before) << "watching changed stored progress";
    EXPECT_EQ(kb::PreferenceStore::open(kb::preferenceFile(data))->rows(), before);
}

}  // namespace
