// The executable's replays and scripts as testers use them: a recorded
// autoplay level verifies; a one-byte edit is refused; a script clicks through
// the main menu into level 0; a missing button names its line; a failed
// autoplay and a crash leave the run's replay in the data folder and say where.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "app/PreferenceKeys.h"
#include "content/ContentPaths.h"
#include "platform/app/DateTime.h"
#include "platform/app/LocalClock.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "tests/apps/KerbsideProcess.h"
#include "tests/platform/store/TempFolder.h"

namespace {

using kbtest::runKerbside;

std::string q(const std::filesystem::path& p) {
    // Appended rather than "'" + text: GCC 12 warns falsely on that form.
    std::string out(1, '\'');
    out.append(p.string());
    out.push_back('\'');
    return out;
}

/// The replay file a line "...in PATH" names.
std::optional<std::filesystem::path> namedReplay(const std::string& out, const std::string& before) {
    auto at = out.find(before);
    if (at == std::string::npos) return std::nullopt;
    auto end = out.find('\n', at);
    return std::filesystem::path(out.substr(at + before.size(), end - at - before.size()));
}

/// The stage lines and the "coins ..., final bus pose digest ..." line after a marker line.
std::string endBlock(const std::string& out, const std::string& marker) {
    std::istringstream in(out.substr(std::min(out.size(), out.find(marker))));
    std::string block, line;
    while (std::getline(in, line))
        if ((line.rfind("[", 0) == 0 && line.find(" s] ") != std::string::npos) || line.rfind("coins ", 0) == 0)
            block += line + "\n";
    return block;
}

/// A data folder whose player has named the company and claimed today's
/// reward, so the main menu opens with nothing over its buttons.
void seedSettledPlayer(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    auto store = kb::PreferenceStore::open(kb::preferenceFile(dataDir));
    store->setString(kerbside::keys::CompanyName, "Kerbside Lines");
    store->setString(kerbside::keys::DriverName, "Sam");
    store->setString(kerbside::keys::LastSavedTime, kb::formatDateTime(kb::LocalClock::systemNow()));
}

TEST(ReplayRun, ARecordedAutoplayLevelVerifiesAndAnEditedCopyIsRefused) {
    kbtest::TempFolder folder;
    const auto file = folder / "run.kbreplay";
    auto rec = runKerbside("--headless --autoplay --level 0 --seed 9 --data-dir " + q(folder / "data") + " --record " + q(file));
    ASSERT_EQ(rec.exitCode, 0) << rec.out;
    auto verify = runKerbside("--replay " + q(file) + " --verify");
    EXPECT_EQ(verify.exitCode, 0) << verify.out;
    EXPECT_NE(verify.out.find("replay verified"), std::string::npos) << verify.out;
    EXPECT_NE(verify.out.find("level complete, coins 150"), std::string::npos) << verify.out;
    EXPECT_NE(verify.out.find("final bus pose digest 0x"), std::string::npos) << verify.out;
    // The replay ends with the recorded run's own end, line for line.
    const std::string recorded = endBlock(rec.out, "replay written:");
    EXPECT_NE(recorded.find("coins 150, final bus pose digest 0x"), std::string::npos) << rec.out;
    EXPECT_EQ(endBlock(verify.out, ""), recorded);

    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        bytes = s.str();
    }
    bytes[bytes.size() / 3] = static_cast<char>(bytes[bytes.size() / 3] + 1);
    std::ofstream(folder / "edited.kbreplay", std::ios::binary) << bytes;
    auto edited = runKerbside("--replay " + q(folder / "edited.kbreplay") + " --verify");
    EXPECT_EQ(edited.exitCode, 1) << edited.out;
    EXPECT_NE(edited.out.find("is refused: it was edited or damaged"), std::string::npos) << edited.out;
    EXPECT_EQ(edited.out.find("opened"), std::string::npos) << "nothing of it is played";
}

TEST(ReplayRun, AScriptClicksIntoLevelZeroAndAMissingButtonNamesItsLine) {
    kbtest::TempFolder folder;
    seedSettledPlayer(folder / "data");
    std::ofstream(folder / "menu.kbs") << "# the main menu into level 0\nwait 3\nclick StartButton\nwait 1\n"
                                          "expect-shown PlayButton\nclick LevelsButton\nwait 3\nclick Level1\nwait 0.5\n"
                                          "click PlayButton\nwait 3\nexpect-shown MissionSelection\nclick ConfirmButton\n"
                                          "wait 1\nexpect-store SelectedLevel 0\nquit\n";
    auto pass = runKerbside("--headless --quiet --data-dir " + q(folder / "data") + " --script " + q(folder / "menu.kbs"));
    EXPECT_EQ(pass.exitCode, 0) << pass.out;
    EXPECT_NE(pass.out.find("passed"), std::string::npos) << pass.out;

    std::ofstream(folder / "missing.kbs") << "wait 3\n\nclick NoSuchButton\nquit\n";
    auto missing = runKerbside("--headless --quiet --data-dir " + q(folder / "data") + " --script " + q(folder / "missing.kbs"));
    EXPECT_EQ(missing.exitCode, 1) << missing.out;
    EXPECT_NE(missing.out.find("line 3: no button named 'NoSuchButton'"), std::string::npos) << missing.out;
}

TEST(ReplayRun, AFailedAutoplayLeavesItsReplayAndSaysWhere) {
    kbtest::TempFolder folder;
    // Level 0 with a countdown of 10 s: time runs out on the way.
    const auto content = folder / "content";
    std::filesystem::create_directories(content);
    for (const auto& entry : std::filesystem::directory_iterator(content::dataDir()))
        std::filesystem::copy_file(entry.path(), content / entry.path().filename());
    std::stringstream text;
    text << std::ifstream(content / "levels.json").rdbuf();
    std::string levels = text.str();
    levels.replace(levels.find("\"time\": 9000,"), 13, "\"time\": 600,");
    std::ofstream(content / "levels.json", std::ios::trunc) << levels;

    // The games started below inherit the variable; it is taken away afterwards.
    struct ContentDir {
        explicit ContentDir(const std::filesystem::path& dir) { setenv("KERBSIDE_CONTENT_DIR", dir.c_str(), 1); }
        ~ContentDir() { unsetenv("KERBSIDE_CONTENT_DIR"); }
    } use(content);
    auto r = runKerbside("--headless --quiet --autoplay --level 0 --seed 2 --data-dir " + q(folder / "data"));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    auto file = namedReplay(r.out, "the replay of this run is in ");
    ASSERT_TRUE(file) << r.out;
    EXPECT_EQ(file->parent_path(), folder / "data" / "replays");
    EXPECT_TRUE(std::filesystem::exists(*file));
    auto verify = runKerbside("--replay " + q(*file) + " --verify");
    EXPECT_EQ(verify.exitCode, 0) << verify.out;
    EXPECT_NE(verify.out.find("level failed"), std::string::npos) << verify.out;
}

TEST(ReplayRun, ACrashLeavesAReadableReplayAndSaysWhere) {
    kbtest::TempFolder folder;
    const auto file = folder / "crash.kbreplay";
    const auto out = folder / "out.txt";
    // A long headless run, stopped by a fault signal once it has recorded frames.
    const std::string cmd = std::string("'") + KERBSIDE_EXE + "' --headless --quiet --frames 100000000 --data-dir " +
                            q(folder / "data") + " --record " + q(file) + " > " + q(out) + " 2>&1 & echo $!";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    int pid = 0;
    ASSERT_EQ(fscanf(p, "%d", &pid), 1);
    pclose(p);
    // Wait on the run's own progress (frames in the file), with a generous bound.
    for (int i = 0; i < 600 && (!std::filesystem::exists(file) || std::filesystem::file_size(file) < 20000); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_GE(std::filesystem::file_size(file), 20000u);
    ASSERT_EQ(kill(pid, SIGSEGV), 0);
    for (int i = 0; i < 200 && kill(pid, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::stringstream said;
    said << std::ifstream(out).rdbuf();
    EXPECT_NE(said.str().find("the game crashed; the replay of this run is in " + file.string()), std::string::npos)
        << said.str();
    auto verify = runKerbside("--replay " + q(file) + " --verify");
    EXPECT_EQ(verify.exitCode, 0) << verify.out;
    EXPECT_NE(verify.out.find("the recorded run crashed after frame"), std::string::npos) << verify.out;
}

}  // namespace
