// Replays: a recorded autoplay run of a level played back without the driver
// ends with the same stages, coins and final digest on a store of its own;
// every action kind survives the file; edited, cut, foreign-format and
// foreign-content files are refused; a crash mark leaves a readable file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/PreferenceKeys.h"
#include "apps/kerbside/ReplayFile.h"
#include "apps/kerbside/ReplayLibrary.h"
#include "apps/kerbside/ReplayPlayer.h"
#include "apps/kerbside/ReplayRecorder.h"
#include "autoplay/Autoplay.h"
#include "autoplay/RunDigest.h"
#include "content/ContentPaths.h"
#include "content/ContentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "tests/platform/store/TempFolder.h"

namespace {

using namespace kerbside::replay;

// Reads the whole file in binary mode, because the tests flip and cut bytes by offset and need the
// contents exactly as stored.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Truncating matters where a path is used again: a shorter case must not keep the tail of a longer
// one before it. The temporary stream closes at the end of the statement, so the file is complete
// when the caller reads it back.
void writeAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

/// One recorded autoplay run of level 0, shared by the tests of this file.
class RecordedRun : public ::testing::Test {
protected:
    // Static because the suite records once and every test compares against that one run; tests
    // must treat these fields as read-only. Files that tests write into this folder also stay
    // until the suite ends.
    static inline kbtest::TempFolder* folder = nullptr;
    static inline std::filesystem::path file;
    static inline uint64_t liveDigest = 0;
    static inline int liveCoins = 0;
    static inline std::vector<autoplay::StageLine> liveStages;

    // Runs once, before the first test of the suite. The runtime is local and gone afterwards, so
    // whatever the tests compare with is copied into the static fields first.
    static void SetUpTestSuite() {
        folder = new kbtest::TempFolder();
        file = folder->path() / "level0.kbreplay";
        kb::Log::setQuiet(true);
        kb::Runtime rt;
        rt.setStore(kb::PreferenceStore::openInMemory());
        // With 40 coins at the start, a playback has to begin from the recorded store, not an
        // empty one, to end on liveCoins.
        rt.store().setInt(kerbside::keys::TotalCoins, 40);  // a store with progress in it
        rt.random().setSeed(11);
        content::registerAll(rt);
        ReplayRecorder recorder(rt);
        std::string error;
        // Recording starts before the driver plays, so the file covers the run from its first
        // frame. The content identity goes in here because ReplayPlayer::create later compares it
        // with the game data at hand.
        ASSERT_TRUE(recorder.start(file, contentIdentity(content::dataDir()), error)) << error;
        autoplay::AutoplayOptions options;
        // The driver chooses the level by a call, not by an input event. It is recorded as a
        // command, since a playback has no driver to make that call again.
        options.onChooseLevel = [&](int level, const std::string& scene) {
            recorder.command({Command::Kind::ChooseLevel, level, scene});
        };
        const autoplay::AutoplayResult run = autoplay::playLevel(rt, 0, options);
        ASSERT_TRUE(run.completed) << run.stuck;
        recorder.finish("done");
        liveStages = recorder.observer().stages();
        // The digest covers the runtime and the stage lines together, so it is taken while the
        // runtime still holds the end of the run.
        liveDigest = autoplay::finalRunDigest(rt, liveStages);
        liveCoins = rt.store().getInt(kerbside::keys::TotalCoins);
        kb::Log::setQuiet(false);
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    /// Plays a replay file to its end; the player, or null with the refusal.
    static std::unique_ptr<ReplayPlayer> play(const std::filesystem::path& f, std::string& error) {
        // A refusal can come from two places, both through `error`: readReplay judges the file
        // itself, and create judges whether a sound file fits this game version and content.
        auto replay = readReplay(f, error);
        if (!replay) return nullptr;
        auto player = ReplayPlayer::create(std::move(*replay), error);
        if (!player) return nullptr;
        kb::Log::setQuiet(true);
        // Each step does its work inside the condition; false means that nothing is left to play.
        while (player->step()) {
        }
        kb::Log::setQuiet(false);
        return player;
    }
};

TEST_F(RecordedRun, PlaysBackWithoutTheDriverToTheSameEnd) {
    ASSERT_FALSE(liveStages.empty());
    EXPECT_EQ(liveStages.back().text.rfind("level complete", 0), 0u) << liveStages.back().text;
    std::string error;
    auto player = play(file, error);
    ASSERT_TRUE(player) << error;
    // The message dereferences divergedAt() only when the expectation fails, which is exactly when
    // it holds a frame.
    EXPECT_FALSE(player->divergedAt()) << "diverged at frame " << *player->divergedAt();
    EXPECT_EQ(player->frame(), player->frameCount());
    // An empty text means that the ending matches the recorded one.
    EXPECT_EQ(player->compareEnding(), "");
    // Stops the test on a different count, since the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(player->observer().stages().size(), liveStages.size());
    for (size_t i = 0; i < liveStages.size(); ++i) {
        EXPECT_EQ(player->observer().stages()[i].text, liveStages[i].text);
        EXPECT_EQ(player->observer().stages()[i].gameTime, liveStages[i].gameTime);
    }
    EXPECT_EQ(player->runtime().store().getInt(kerbside::keys::TotalCoins), liveCoins);
    EXPECT_EQ(autoplay::finalRunDigest(player->runtime(), player->observer().stages()), liveDigest);
    EXPECT_FALSE(player->runtime().store().isPersistent()) << "a replay plays on a store in memory";
}

TEST_F(RecordedRun, AnEditedOrCutFileIsRefusedWithAClearReason) {
    const std::string bytes = readAll(file);
    // Makes sure that offset 40 and the cuts below fall inside the file.
    ASSERT_GT(bytes.size(), 1000u);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Works on a copy; flipping the lowest bit changes the byte whatever its value was.
    auto flipped = [&](size_t at) {
        std::string b = bytes;
        b[at] = static_cast<char>(b[at] ^ 0x01);
        return b;
    };
    // The reason depends on the kind of damage. A wrong first byte means that this is no replay at
    // all, a missing tail of even three bytes reads as truncated, and a changed or surplus byte
    // reads as edited.
    const Case cases[] = {
        {"the magic", flipped(0), "not a Kerbside replay"},
        {"the header's store", flipped(40), "edited or damaged"},
        {"a frame in the middle", flipped(bytes.size() / 2), "edited or damaged"},
        {"the last byte", flipped(bytes.size() - 1), "edited or damaged"},
        {"cut in the middle", bytes.substr(0, bytes.size() / 2), "truncated"},
        {"cut before the end chunk", bytes.substr(0, bytes.size() - 3), "truncated"},
        {"a byte added after the end", bytes + "x", "edited or damaged"},
    };
    for (const Case& c : cases) {
        const auto edited = folder->path() / "edited.kbreplay";
        writeAll(edited, c.bytes);
        std::string error;
        EXPECT_FALSE(readReplay(edited, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(RecordedRun, AnotherFormatOrOtherContentIsRefused) {
    std::string error;
    auto replay = readReplay(file, error);
    ASSERT_TRUE(replay) << error;

    // Written again with the same frames but another format version or content identity.
    auto rewrite = [&](Header h) {
        // The writer builds a complete new file around the changed header, so a refusal comes from
        // the changed field and not from the check for edited bytes.
        const auto other = folder->path() / "other.kbreplay";
        ReplayWriter w;
        std::string e;
        EXPECT_TRUE(w.open(other, h, e)) << e;
        for (const Frame& f : replay->frames) w.writeFrame(f);
        w.close(*replay->ending);
        return other;
    };
    Header newer = replay->header;
    newer.formatVersion = kFormatVersion + 1;
    EXPECT_FALSE(readReplay(rewrite(newer), error));
    EXPECT_NE(error.find("replay format " + std::to_string(kFormatVersion + 1)), std::string::npos) << error;

    Header otherContent = replay->header;
    otherContent.contentId ^= 1;
    auto read = readReplay(rewrite(otherContent), error);
    ASSERT_TRUE(read) << error;  // the file itself is sound
    EXPECT_FALSE(ReplayPlayer::create(std::move(*read), error));
    EXPECT_NE(error.find("other game data"), std::string::npos) << error;

    // Starts again from the recorded header, so the content identity is right once more and only
    // the game version differs.
    Header otherGame = replay->header;
    otherGame.gameVersion = "0.0.0-other";
    read = readReplay(rewrite(otherGame), error);
    ASSERT_TRUE(read) << error;
    EXPECT_FALSE(ReplayPlayer::create(std::move(*read), error));
    EXPECT_NE(error.find("recorded by Kerbside 0.0.0-other"), std::string::npos) << error;
}

TEST(ReplayFile, EveryActionKindAndAStoreRowOfEachTypeComeBackAsWritten) {
    kbtest::TempFolder folder;
    const auto file = folder.path() / "kinds.kbreplay";
    Header h;
    h.gameVersion = "x";
    // Each row fills the value slot of its type. The string needs its explicit length of 10: 4
    // bytes for "Bus ", the zero byte, 2 for "Co" and 3 for the UTF-8 character. Without it the
    // text would end at the zero byte, after 4.
    h.store = {{"Coins", kb::StoreRow::Type::Int, -7, 0, ""},
               {"Volume", kb::StoreRow::Type::Float, 0, 0.25f, ""},
               {"CompanyName", kb::StoreRow::Type::String, 0, 0, std::string("Bus \0Co\xe2\x80\xae", 10)}};
    using K = kb::InputEvent::Kind;
    Frame f;
    // Runs to kLastKind, so a kind added there is covered too. The numbers follow k, for example
    // 2, -2 and 1.0 for kind 2, so that mixed-up events or fields show.
    for (uint8_t k = 1; k <= kb::InputEvent::kLastKind; ++k)
        f.actions.push_back({false, kb::InputEvent{static_cast<K>(k), k, -k, 0.5f * k, -1.f, 3.f, "Vertical"}, {}});
    f.actions.push_back({true, {}, {Command::Kind::OpenScene, 0, "Startup"}});
    f.actions.push_back({true, {}, {Command::Kind::LoadScene, 0, "MainMenu"}});
    f.actions.push_back({true, {}, {Command::Kind::ChooseLevel, 3, "Gameplay"}});
    // 1/61 has no exact binary form, so the equality check after reading fails if the delta is
    // rounded on its way through the file.
    f.delta = 1.0 / 61.0;
    f.screen = std::make_pair(800, 600);
    f.state = 0x123456789abcdef0ull;
    {
        ReplayWriter w;
        std::string error;
        ASSERT_TRUE(w.open(file, h, error)) << error;
        // Written before any frame, so it comes back as the pair (2, 0): level 2 begins at frame
        // index 0.
        w.writeLevelMark(2);
        w.writeFrame(f);
        w.close({"done", {{1.5, "level 2 opened"}}, 99, 42});
    }
    std::string error;
    auto r = readReplay(file, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->header.store, h.store);
    ASSERT_EQ(r->frames.size(), 1u);
    EXPECT_EQ(r->frames[0].actions, f.actions);
    EXPECT_EQ(r->frames[0].delta, f.delta);
    EXPECT_EQ(r->frames[0].screen, f.screen);
    EXPECT_EQ(r->frames[0].state, f.state);
    ASSERT_EQ(r->levels.size(), 1u);
    EXPECT_EQ(r->levels[0], std::make_pair(2, size_t(0)));
    ASSERT_TRUE(r->ending);
    EXPECT_EQ(r->ending->coins, 99);
    EXPECT_EQ(r->ending->digest, 42u);
    EXPECT_FALSE(r->crashed);
}

// What a crash leaves: every frame written, then the prepared crash mark.
TEST(ReplayFile, ACrashMarkClosesAReadableFile) {
    kbtest::TempFolder folder;
    const auto file = folder.path() / "crash.kbreplay";
    ReplayWriter w;
    std::string error;
    ASSERT_TRUE(w.open(file, Header{}, error)) << error;
    for (int i = 0; i < 3; ++i) w.writeFrame(Frame{{}, 1.0 / 60.0, std::nullopt, uint64_t(i)});
    // Takes the place of close(): it also closes the file but writes no ending, so the reader
    // reports `crashed` and leaves `ending` empty.
    w.writeCrashChunk();
    EXPECT_FALSE(w.isOpen());
    auto r = readReplay(file, error);
    ASSERT_TRUE(r) << error;
    EXPECT_TRUE(r->crashed);
    EXPECT_FALSE(r->ending);
    EXPECT_EQ(r->frames.size(), 3u);
}

// The kept replays: the newest few of each level, named so that name order
// is time order; other levels' and the sessions' files are left alone.
TEST(ReplayLibrary, KeepsTheNewestFewOfALevel) {
    kbtest::TempFolder folder;
    ReplayLibrary library(folder.path());
    std::vector<std::filesystem::path> made;
    // Makes two files more than are kept. The index is the last digit of the date, so name order
    // follows i only up to 9, that is for at most ten files.
    for (int i = 0; i < ReplayLibrary::kKeptPerLevel + 2; ++i) {
        made.push_back(folder.path() / ("level0-2026010" + std::to_string(i) + "-000000-000-1.kbreplay"));
        writeAll(made.back(), "x");
    }
    // These two are dated before all the level 0 files, so they would be the first to go if prune
    // counted every file in the folder together.
    writeAll(folder.path() / "level10-20250101-000000-000-1.kbreplay", "x");
    writeAll(folder.path() / "session-20250101-000000-000-1.kbreplay", "x");
    library.prune(0);
    // Only the two oldest may go: with a limit of 5, seven files are made and those with i from 2
    // to 6 stay.
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(std::filesystem::exists(made[i]), i >= 2) << made[i];
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "level10-20250101-000000-000-1.kbreplay"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "session-20250101-000000-000-1.kbreplay"));
    EXPECT_EQ(library.newestOfLevel(0), made.back());
    // Level 1 has no replay; the level10 file must not be taken for one because its name begins
    // the same way.
    EXPECT_FALSE(library.newestOfLevel(1));
    const auto fresh = library.newLevelFile(0);
    EXPECT_EQ(fresh.parent_path(), folder.path());
    EXPECT_GT(fresh.filename().string(), made.back().filename().string()) << "a new file sorts after the older ones";
}

}  // namespace
