// Stores in several processes: a writer killed with SIGKILL at a random moment loses
// no acknowledged set and leaves a file that passes SQLite's integrity check, and a
// store's cache sees what another process wrote.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "tests/platform/store/TempFolder.h"

namespace {

using kb::PreferenceStore;
using kbtest::TempFolder;

/// One acknowledged set, as the child reports it through the pipe.
struct Ack {
    int32_t step;
    int32_t which;  // 0: the step's own string key, 1: the counter
};

std::string stepKey(int32_t step) { return "Key'" + std::to_string(step); }
std::string stepValue(int32_t step) { return "value \"" + std::to_string(step) + "\" ✓"; }

/// The child: continues the counter found in the store, acknowledging each committed set.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int ackFd) {
    auto store = PreferenceStore::open(file);
    if (!store->isPersistent()) _exit(2);
    for (int32_t step = store->getInt("Counter") + 1;; ++step) {
        Ack key{step, 0};
        if (!store->setString(stepKey(step), stepValue(step))) _exit(3);
        if (write(ackFd, &key, sizeof key) != sizeof key) _exit(4);
        Ack counter{step, 1};
        if (!store->setInt("Counter", step)) _exit(3);
        if (write(ackFd, &counter, sizeof counter) != sizeof counter) _exit(4);
    }
}

std::string integrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                result += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

TEST(PreferenceStoreCrashTest, SigkilledWriterLosesNoAcknowledgedSet) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Every fourth run is killed at a random moment from its start, which may be
    // before the child has opened the store. The others are killed at a random
    // moment after the child's first acknowledged counter, so they are killed in
    // the middle of writing however slowly the child starts.
    std::uniform_int_distribution<int> killFromStartUs(0, 60'000);
    std::uniform_int_distribution<int> killWhileWritingUs(0, 20'000);

    int32_t nextStep = 1;        // where the next child starts: the stored counter + 1
    int32_t highestKey = 0;      // highest step whose key was acknowledged, over all runs
    int32_t highestCounter = 0;  // highest acknowledged counter
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(file, fds[1]);
        }
        close(fds[1]);
        int32_t expected = nextStep;
        auto take = [&](const Ack& ack) {
            if (ack.which == 0) {
                EXPECT_EQ(ack.step, expected++) << "the child goes on from the stored counter";
                highestKey = std::max(highestKey, ack.step);
            } else {
                highestCounter = ack.step;
            }
        };
        Ack ack{};
        if (run % 4 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(killFromStartUs(random)));
        } else {
            bool counterAcknowledged = false;
            while (!counterAcknowledged && read(fds[0], &ack, sizeof ack) == sizeof ack) {
                take(ack);
                counterAcknowledged = ack.which == 1;
            }
            ASSERT_TRUE(counterAcknowledged) << "the writer stopped before its first set";
            std::this_thread::sleep_for(std::chrono::microseconds(killWhileWritingUs(random)));
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        // Every ack written before the kill is still in the pipe.
        while (read(fds[0], &ack, sizeof ack) == sizeof ack) take(ack);
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;

        ASSERT_EQ(integrityCheck(file), std::filesystem::exists(file) ? "ok" : "");
        auto store = PreferenceStore::open(file);
        ASSERT_TRUE(store->isPersistent());
        const int32_t counter = store->getInt("Counter");
        EXPECT_GE(counter, highestCounter);
        EXPECT_LE(counter, highestKey) << "the counter of a step is set after its key is acknowledged";
        for (int32_t step = 1; step <= highestKey; ++step)
            ASSERT_EQ(store->getString(stepKey(step)), stepValue(step)) << "step " << step;
        EXPECT_EQ(store->checkIntegrity(), "ok");
        nextStep = counter + 1;
    }
}

TEST(PreferenceStoreProcessTest, CachedStoreSeesAnotherProcessesSets) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    // The child is forked before this process opens the store, as SQLite asks.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(go[1]);
        char byte = 0;
        if (read(go[0], &byte, 1) != 1) _exit(2);
        auto store = PreferenceStore::open(file);
        _exit(store->isPersistent() && store->setInt("TotalCoins", 77) ? 0 : 3);
    }
    close(go[0]);
    auto store = PreferenceStore::open(file);
    ASSERT_TRUE(store->setInt("TotalCoins", 5));
    EXPECT_EQ(store->getInt("TotalCoins"), 5);  // now cached
    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(store->getInt("TotalCoins"), 77);
    // 5 is what this store last wrote, but no longer what is stored: the set is not skipped.
    ASSERT_TRUE(store->setInt("TotalCoins", 5));
    store.reset();
    EXPECT_EQ(PreferenceStore::open(file)->getInt("TotalCoins"), 5);
}

}  // namespace
