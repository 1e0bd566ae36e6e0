// The kerbside executable as players and testers start it: exit codes, the
// unknown-scene message, seeded autoplay runs that print the same stages, and
// every level in one process paying every reward into the store.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "app/PreferenceKeys.h"
#include "content/ContentPaths.h"
#include "content/levels/LevelLoader.h"
#include "platform/store/DataFolder.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/PreferenceStore.h"
#include "stations/FuelFillConsent.h"

namespace {

struct Run {
    int exitCode = -1;
    std::string out;  // standard output and error together
};

/// Runs the game with `args`; `environment` (NAME=value words) goes before it.
Run kerbside(const std::string& args, const std::string& environment = "", const std::string& exe = KERBSIDE_EXE) {
    std::string cmd = environment + " '" + exe + "' " + args + " 2>&1";
    Run r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class KerbsideRun : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("kerbside-run-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dataDir() const { return "--data-dir '" + dir.string() + "'"; }
};

/// The lines the autoplay driver prints for its stages.
std::string stageLines(const std::string& out) {
    std::string lines, line;
    for (char c : out) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.rfind("[", 0) == 0 || line.rfind("level ", 0) == 0) lines += line + "\n";
        line.clear();
    }
    return lines;
}

TEST_F(KerbsideRun, HelpVersionAndBadLines) {
    auto help = kerbside("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--autoplay"), std::string::npos);
    EXPECT_NE(help.out.find("Escape back"), std::string::npos) << "Escape is the back key";
    EXPECT_NE(help.out.find("KERBSIDE_CONTENT_DIR"), std::string::npos);
    EXPECT_EQ(kerbside("--version").exitCode, 0);
    auto bad = kerbside("--bogus");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.out.find("unknown option --bogus"), std::string::npos);
}

TEST_F(KerbsideRun, UnknownSceneExitsTwoWithTheKnownScenes) {
    auto r = kerbside("--headless --frames 1 --scene Nowhere " + dataDir());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("unknown scene 'Nowhere'"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("MainMenu"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Gameplay"), std::string::npos) << r.out;
    // A typed name with a line break and a right-to-left override comes back escaped.
    auto odd = kerbside("--headless --frames 1 --scene \"$(printf 'Main\\nMenu\\342\\200\\256')\" " + dataDir());
    EXPECT_EQ(odd.exitCode, 2);
    EXPECT_NE(odd.out.find("unknown scene 'Main\\x0aMenu\\u{202e}'"), std::string::npos) << odd.out;
    // Letter case does not matter.
    EXPECT_EQ(kerbside("--headless --frames 2 --quiet --scene mainmenu " + dataDir()).exitCode, 0);
}

// The window client is a module loaded only for a window run: a headless
// run never loads SDL or the GL libraries (the dynamic loader lists what it
// loads), and a window run whose module is missing says where it looked.
TEST_F(KerbsideRun, TheWindowModuleIsLoadedOnlyForAWindow) {
    auto headless = kerbside("--headless --frames 1 " + dataDir(), "LD_DEBUG=files");
    ASSERT_EQ(headless.exitCode, 0) << headless.out;
    ASSERT_NE(headless.out.find("libstdc++"), std::string::npos) << "the loader listed nothing: " << headless.out;
    for (const char* library : {"libSDL2", "libepoxy", "libGL", "libX11", "kerbside-window"})
        EXPECT_EQ(headless.out.find(library), std::string::npos) << library << " loaded headless";

    const auto alone = dir / "bin" / "kerbside";  // no module beside it, no install tree around it
    std::filesystem::create_directories(alone.parent_path());
    std::filesystem::copy_file(KERBSIDE_EXE, alone);
    const std::string environment = "DISPLAY=:kerbside-test KERBSIDE_CONTENT_DIR='" + content::dataDir().string() + "'";
    auto window = kerbside("--window --frames 1 " + dataDir(), environment, alone.string());
    EXPECT_EQ(window.exitCode, 1) << window.out;
    EXPECT_NE(window.out.find("the window module kerbside-window.so cannot be loaded"), std::string::npos) << window.out;
    EXPECT_NE(window.out.find((dir / "bin" / "kerbside-window.so").string() + ": not found"), std::string::npos) << window.out;
    EXPECT_NE(window.out.find((dir / "lib" / "kerbside" / "kerbside-window.so").string()), std::string::npos) << window.out;
    EXPECT_EQ(kerbside("--headless --frames 1 " + dataDir(), environment, alone.string()).exitCode, 0) << "headless needs no module";
}

TEST_F(KerbsideRun, LevelOutOfRangeAndUnwritableDataFolder) {
    auto r = kerbside("--headless --level 999 --frames 1 " + dataDir());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("there is no level 999"), std::string::npos) << r.out;
    auto unwritable = kerbside("--headless --frames 1 --data-dir /proc/kerbside-cannot-be-here");
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.out;
}

TEST_F(KerbsideRun, OneGamePerDataFolder) {
    std::filesystem::create_directories(dir);
    std::string error;
    auto held = kb::DataFolderLock::acquire(dir, error);  // as a running game holds it
    ASSERT_TRUE(held) << error;
    auto second = kerbside("--headless --frames 1 " + dataDir());
    EXPECT_EQ(second.exitCode, 1) << second.out;
    EXPECT_NE(second.out.find("already running on the data folder " + dir.string()), std::string::npos) << second.out;
    held.reset();
    auto alone = kerbside("--headless --frames 1 --quiet " + dataDir());
    EXPECT_EQ(alone.exitCode, 0) << alone.out;
}

TEST_F(KerbsideRun, TheParkingLinesGoToTheLogFileButNotToTheConsole) {
    const std::string logFile = (dir.string() + ".log");
    auto r = kerbside("--headless --autoplay --level 0 --seed 3 --log '" + logFile + "' " + dataDir());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("Time started"), std::string::npos) << "verbose lines stay off the console";
    EXPECT_NE(r.out.find("level 0 completed"), std::string::npos);
    std::ifstream in(logFile);
    const std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(logFile);
    EXPECT_NE(recorded.find("verbose: Time started True"), std::string::npos) << "the log file has every line";
}

TEST_F(KerbsideRun, TheSameSeedPrintsTheSameStages) {
    auto a = kerbside("--headless --autoplay --level 0 --seed 7 --quiet " + dataDir() + "/a");
    auto b = kerbside("--headless --autoplay --level 0 --seed 7 --quiet " + dataDir() + "/b");
    ASSERT_EQ(a.exitCode, 0) << a.out;
    ASSERT_EQ(b.exitCode, 0) << b.out;
    EXPECT_FALSE(stageLines(a.out).empty());
    EXPECT_EQ(stageLines(a.out), stageLines(b.out));
}

// Every shipped level, however many the data file holds, played by the game
// itself in one process: each completes and pays its reward once.
TEST_F(KerbsideRun, EveryLevelInOneProcessPaysEveryReward) {
    const auto city = content::loadCityMap(content::dataDir() / "city.json");
    const auto levels = content::loadLevels(content::dataDir() / "levels.json", city);
    ASSERT_FALSE(levels.empty());
    const int last = static_cast<int>(levels.size()) - 1;
    auto r = kerbside("--headless --autoplay --levels 0-" + std::to_string(last) + " --seed 1 --quiet " + dataDir());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    int rewards = 0;
    for (int level = 0; level <= last; ++level) {
        EXPECT_NE(r.out.find("level " + std::to_string(level) + " completed"), std::string::npos) << r.out;
        rewards += levels[level].cashReward;
        // The driver fills up at every pump on its way.
        for (const auto& station : levels[level].stations)
            if (station.kind == content::LevelStation::Kind::Pump) rewards -= kerbside::FuelFillConsent::kPrice;
    }
    auto store = kb::PreferenceStore::open(kb::preferenceFile(dir));
    EXPECT_EQ(store->getInt(kerbside::keys::TotalCoins), rewards);
    // Each level unlocked the next, up to the last one there is.
    const int total = store->getInt(kerbside::keys::TotalLevels);
    EXPECT_EQ(store->getInt(kerbside::keys::UnlockedLevelsCount), std::min(total, last + 2));
}

// A data file with a fault stops the game before any scene opens: exit code
// 1 and one line naming the file and the field. The same copy unspoilt starts.
// --stats ends a run with one line of frame figures, headless too.
TEST_F(KerbsideRun, StatsPrintOneLineAtExit) {
    auto r = kerbside("--headless --frames 30 --stats " + dataDir());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto at = r.out.find("stats: frames 30 fps ");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("stats: ", at + 1), std::string::npos) << "one line only";
    for (const char* field : {" frame-ms median ", " p99 ", " worst ", " draws/frame 0.0 ", " peak-MiB "})
        EXPECT_NE(r.out.find(field, at), std::string::npos) << field << " in " << r.out;
    EXPECT_EQ(kerbside("--headless --frames 30 " + dataDir()).out.find("stats:"), std::string::npos);
}

TEST_F(KerbsideRun, ABadDataFileExitsOneBeforeAnySceneOpens) {
    const auto content = dir / "content";
    std::filesystem::create_directories(content);
    for (const char* name : {"brand.json", "buses.json", "city.json", "dailyrewards.json", "gifts.json", "levels.json", "settings.json"})
        std::filesystem::copy_file(content::dataDir() / name, content / name);
    // The games started below inherit the variable; it is put back afterwards.
    struct ContentDir {
        std::optional<std::string> old;
        explicit ContentDir(const std::filesystem::path& dir) {
            if (const char* v = std::getenv("KERBSIDE_CONTENT_DIR")) old = v;
            setenv("KERBSIDE_CONTENT_DIR", dir.c_str(), 1);
        }
        ~ContentDir() { old ? (void)setenv("KERBSIDE_CONTENT_DIR", old->c_str(), 1) : (void)unsetenv("KERBSIDE_CONTENT_DIR"); }
    } use(content);

    auto good = kerbside("--headless --frames 5 " + dataDir());
    ASSERT_EQ(good.exitCode, 0) << good.out;
    EXPECT_NE(good.out.find("scene 'Startup' opened"), std::string::npos) << good.out;

    // The last "time" would win and fail the level at once, with no word said.
    std::stringstream text;
    text << std::ifstream(content / "levels.json").rdbuf();
    std::string levels = text.str();
    levels.replace(levels.find("\"time\": 9000,"), 13, "\"time\": 9000, \"time\": 5,");
    std::ofstream(content / "levels.json", std::ios::trunc) << levels;

    auto bad = kerbside("--headless --frames 5 " + dataDir());
    EXPECT_EQ(bad.exitCode, 1) << bad.out;
    const std::string line = "kerbside: " + (content / "levels.json").string() + ": levels[0].time: duplicate key\n";
    EXPECT_NE(bad.out.find(line), std::string::npos) << bad.out;
    EXPECT_EQ(bad.out.find("opened"), std::string::npos) << bad.out;
}

}  // namespace
