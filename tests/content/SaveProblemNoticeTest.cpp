// The player is told when progress cannot be saved: every scene that writes
// progress shows the notice over everything, once per run, for a few seconds
// of real time (also behind a slowed overlay); a healthy store shows nothing.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/SaveProblemNotice.h"
#include "platform/core/Log.h"
#include "content/scenes/MainMenuScene.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "tests/content/GameplaySceneFixture.h"

namespace {

using kerbside::SaveProblemNotice;

class SaveProblemNoticeTest : public kbtest::GameplaySceneFixture {
protected:
    void SetUp() override {
        rt.scenes().add("MainMenu", [](kb::Runtime& r) { content::buildMainMenuScene(r, content::MainMenuOptions{}); });
        registerGameplay();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(blocker_, ec);
    }
    /// A store whose file cannot be made (a plain file stands where its folder
    /// should be, which stops root too): the run plays on in memory.
    void useUnsavableStore() {
        blocker_ = std::filesystem::temp_directory_path() / ("kerbside-notice-" + std::to_string(getpid()));
        std::ofstream(blocker_) << "x";
        rt.setStore(kb::PreferenceStore::open(blocker_ / "prefs.sqlite"));
        ASSERT_FALSE(rt.store().saveProblem().empty());
    }
    kb::GameObject* notice() {
        for (auto& o : rt.activeScene().objects())
            if (o->name() == "SaveProblemNotice") return o.get();
        return nullptr;
    }
    bool noticeShown() {
        kb::GameObject* n = notice();
        return n && n->activeInHierarchy();
    }
    std::string noticeText() {
        auto* text = notice() ? notice()->getComponentInChildren<kb::Text>(true) : nullptr;
        return text ? text->text : "";
    }

    std::filesystem::path blocker_;
};

class EveryProgressScene : public SaveProblemNoticeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryProgressScene, ShowsTheNoticeWhenTheStoreCannotBeSaved) {
    useUnsavableStore();
    rt.openScene(GetParam());
    frames(2);
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(noticeText(), SaveProblemNotice::kMessage);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryProgressScene, ::testing::Values("MainMenu", "Gameplay"));

TEST_F(SaveProblemNoticeTest, ItShowsOncePerRunForItsSecondsOfRealTime) {
    useUnsavableStore();
    kb::LogCapture log;
    rt.openScene("Gameplay");
    frames(2);
    ASSERT_TRUE(noticeShown());
    rt.time().setTimeScale(0.01);  // behind an overlay game time barely moves
    seconds(9.0);
    EXPECT_TRUE(noticeShown());
    seconds(1.5);
    EXPECT_FALSE(noticeShown()) << "gone after ten real seconds";
    EXPECT_EQ(log.count("told the player that progress cannot be saved"), 1);

    rt.time().setTimeScale(1.0);
    rt.openScene("MainMenu");  // the next scene of the same run
    frames(2);
    ASSERT_NE(notice(), nullptr);
    EXPECT_FALSE(noticeShown()) << "told once is enough";
}

TEST_F(SaveProblemNoticeTest, AHealthyStoreShowsNothing) {
    rt.openScene("Gameplay");
    seconds(1.5);
    ASSERT_NE(notice(), nullptr);
    EXPECT_FALSE(noticeShown());
}

TEST_F(SaveProblemNoticeTest, ARewardThatCannotBeWrittenBringsItUp) {
    blocker_ = std::filesystem::temp_directory_path() / ("kerbside-notice-set-" + std::to_string(getpid()));
    std::filesystem::create_directories(blocker_);
    const auto file = blocker_ / "prefs.sqlite";
    rt.setStore(kb::PreferenceStore::open(file));
    auto& gc = open();
    seconds(1.5);
    ASSERT_FALSE(noticeShown());
    // Something else holds the file's write lock past the store's patience: the reward is not kept.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    gc.LevelComplete();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    frames(1);
    EXPECT_TRUE(noticeShown());
}

}  // namespace
