// Scene changes through the loading scene: the hand-over key, the animated
// load with its percentage and bar, the start-up loader, and a target that
// does not exist.

#include <set>

#include <gtest/gtest.h>

#include "app/ASyncSceneLoader.h"
#include "app/PreferenceKeys.h"
#include "app/LoadingAnimationSelector.h"
#include "app/QENTApplication.h"
#include "app/QENTInGameLoading.h"
#include "app/RandomObjectEnabler.h"
#include "app/RandomHelp.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/StartupScene.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

using kerbside::QENTApplication;
namespace keys = kerbside::keys;

namespace {

class SceneFlowTest : public kbtest::RuntimeFixture {
protected:
    void SetUp() override {
        rt.scenes().add("QENTInGameLoadingAnimated", content::buildLoadingScene);
        rt.scenes().add("Startup", content::buildStartupScene);
        // The builders run later, when a scene is opened, so each captures its name by value. A
        // reference to the loop variable would be dangling by then.
        for (const char* name : {"MainMenu", "Gameplay", "Store"})
            rt.scenes().add(name, [name](kb::Runtime& r) { r.createObject(std::string(name) + "Root"); });
    }
    template <class T>
    T* find() {
        return rt.findObjectOfType<T>();
    }
    /// Frames until the open scene is the named one (at most limit frames).
    int framesUntilScene(const std::string& name, int limit = 600) {
        // The count starts at 1 and a frame runs before the first check, so a scene that is
        // already open gives 1, not 0. A scene not reached within the limit gives -1, which is why
        // callers test for more than 0.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (rt.sceneName() == name) return i;
        }
        return -1;
    }
};

}  // namespace

TEST_F(SceneFlowTest, LoadLevelShowsTheLoadingScreenThenTheTarget) {
    rt.openScene("MainMenu");
    rt.time().setTimeScale(0.01);  // left slowed by an overlay
    QENTApplication::LoadLevel(rt, "Gameplay");
    // The name is stored during the call itself, before any frame has run. The scene changes only
    // in the frame after it.
    EXPECT_EQ(rt.store().getString(keys::QENTSceneToLoadName), "Gameplay");
    frames(1);
    ASSERT_EQ(rt.sceneName(), "QENTInGameLoadingAnimated");
    frames(1);  // the loading scene starts
    auto* loader = find<kerbside::ASyncSceneLoader>();
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->LoadingPercentage->text, "0");
    // The loading scene must put the time scale back to 1, otherwise the 0.01 left by the overlay
    // would carry on into the load.
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 1.0);

    // While loading, each frame shows the progress the load had when the
    // frame began: a whole number, and the bar 0.1 ahead of it.
    std::set<std::string> shown;
    bool sawProgress = false;
    // The frame limit keeps a load that never finishes from hanging the test; the scene check
    // after the loop then fails instead.
    while (rt.sceneName() == "QENTInGameLoadingAnimated" && rt.time().frameCount() < 600) {
        // The progress is sampled before the frame because that is the value the frame will show.
        // A value of -1 marks that no load is under way yet.
        const float before = loader->async ? loader->async->progress() : -1.f;
        frames(1);
        // The frame may have opened the target and closed the scene that owns loader, so the scene
        // name is checked before loader is read again.
        if (rt.sceneName() != "QENTInGameLoadingAnimated" || before < 0) continue;
        // A progress of 0.25 must show "25" with the bar at 0.35. From 0.9 upwards the bar stays
        // at its full 1.
        EXPECT_EQ(loader->LoadingPercentage->text, std::to_string(int(before * 100))) << before;
        EXPECT_NEAR(loader->LoadingScaleImage->getComponent<kb::Image>()->fillAmount(), std::min(1.f, before + 0.1f),
                    1e-4f);
        sawProgress = sawProgress || before > 0;
        shown.insert(loader->LoadingPercentage->text);
    }
    EXPECT_EQ(rt.sceneName(), "Gameplay");
    EXPECT_TRUE(sawProgress);
    // At least three different percentages must have appeared, so a load that jumps from start to
    // end does not pass.
    EXPECT_GT(shown.size(), 2u);
}

TEST(LoadingPercentage, IsTheProgressTruncatedToAWholeNumber) {
    EXPECT_EQ(kerbside::ASyncSceneLoader::percentText(0.f), "0");
    // 45.7 is cut to 45, not rounded to 46.
    EXPECT_EQ(kerbside::ASyncSceneLoader::percentText(0.457f), "45");
    // This depends on float arithmetic: 0.9f lies slightly below 0.9, yet times 100 it rounds to
    // 90 as a float. The same product in double would stay below 90 and be cut to 89.
    EXPECT_EQ(kerbside::ASyncSceneLoader::percentText(0.9f), "90");
}

TEST_F(SceneFlowTest, GameplayIsReachedUnderEitherSpelling) {
    for (const char* name : {"Gameplay", "GamePlay"}) {
        // Going back to the main menu each time makes the second spelling cause a real change, as
        // the first pass ends in the scene being waited for.
        rt.openScene("MainMenu");
        QENTApplication::LoadLevel(rt, name);
        EXPECT_GT(framesUntilScene("Gameplay"), 0) << name;
    }
}

TEST_F(SceneFlowTest, AnUnknownTargetFallsBackToTheMainMenu) {
    kb::LogCapture log;
    rt.openScene("Gameplay");
    QENTApplication::LoadLevel(rt, "NoSuchScene");
    EXPECT_GT(framesUntilScene("MainMenu"), 0);
    EXPECT_TRUE(log.contains("NoSuchScene", kb::LogLevel::Error));
}

TEST_F(SceneFlowTest, StartUpOpensTheMainMenuAfterItsAnimation) {
    rt.openScene("Startup");
    // The expected count is (1 + 0.2) * 60 = 72 frames, with two frames of slack for where the
    // steps fall.
    const int n = framesUntilScene("MainMenu");
    // 1 s of animation plus 0.2 s, at 60 frames per second.
    EXPECT_NEAR(n, 72, 2);
}

TEST_F(SceneFlowTest, TheBackgroundStartUpLoadsTheMainMenuBehindItsBar) {
    rt.scenes().add("StartupAsync", content::buildAsyncStartupScene);
    rt.openScene("StartupAsync");
    EXPECT_GT(framesUntilScene("MainMenu"), 0);
}

TEST_F(SceneFlowTest, HelpTextsShowEachOnceBeforeRepeatingAndNeverTwiceInARow) {
    kb::GameObject& go = rt.createObject("Help");
    auto& text = go.addComponent<kb::Text>();
    auto& help = go.addComponent<kerbside::RandomHelp>();
    help.texts = {"a", "b", "c"};
    help.DelayPerText = 2.f;
    frames(1);
    const std::string first = text.text;
    // The rotation runs by itself: the next text appears 1 s after the fade-out.
    seconds(2.0 + 1.05);
    EXPECT_NE(text.text, first);

    // Each show step, driven directly: every block of three shows, counted
    // from the first, is all three texts.
    std::vector<std::string> seen{first, text.text};
    // The 28 shows join the two already seen to make 30, or ten blocks of three. No frame runs
    // inside the loop, so the timed rotation cannot slip in a show of its own.
    for (int i = 0; i < 28; ++i) {
        help.FadeTextIn();
        seen.push_back(text.text);
    }
    for (size_t block = 0; block + 3 <= seen.size(); block += 3)
        EXPECT_EQ(std::set<std::string>(seen.begin() + block, seen.begin() + block + 3).size(), 3u) << block;
    // Complete blocks alone would still allow a repeat where two meet, as in a b c, c a b, so
    // neighbours are compared as well.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << i;
}

TEST_F(SceneFlowTest, ASingleHelpTextIsNeverAnimated) {
    kb::GameObject& go = rt.createObject("Help");
    go.addComponent<kb::Text>();
    auto& help = go.addComponent<kerbside::RandomHelp>();
    help.texts = {"only"};
    // Even with the option switched off, a lone text must not schedule the change.
    help.DontAnimateIfSingleObject = false;
    frames(1);
    EXPECT_FALSE(help.isInvoking("ChangeText"));
    EXPECT_EQ(go.getComponent<kb::Text>()->text, "only");
}

TEST_F(SceneFlowTest, TheImmediateDriverOpensTheStoredTargetOrTheMainMenu) {
    rt.scenes().add("ImmediateLoading", [](kb::Runtime& r) { r.createObject("Driver").addComponent<kerbside::QENTInGameLoading>(); });
    const struct {
        const char* stored;
        const char* opens;
    } cases[] = {{"Store", "Store"}, {"", "MainMenu"}, {"Nowhere", "MainMenu"}};
    for (const auto& c : cases) {
        // The key is written directly, without LoadLevel, since the stored name is all the driver
        // is given.
        rt.store().setString(keys::QENTSceneToLoadName, c.stored);
        rt.openScene("ImmediateLoading");
        frames(2);
        EXPECT_EQ(rt.sceneName(), c.opens) << c.stored;
    }
}

TEST_F(SceneFlowTest, TheShippedLoadingSceneHasOneFinalisedAnimationAndRotatesItsPictures) {
    kb::LogCapture log;
    rt.store().setString(keys::QENTSceneToLoadName, "Gameplay");
    rt.setAsyncLoadFrames(100000);  // hold the loading screen up
    rt.openScene("QENTInGameLoadingAnimated");
    auto* pictures = find<kerbside::RandomObjectEnabler>();
    ASSERT_TRUE(pictures);
    std::vector<int> shown;
    // 2400 frames are 40 s at 60 frames per second, far fewer than the 100000 the load is held
    // for.
    for (int i = 0; i < 60 * 40; ++i) {
        frames(1);
        int active = 0, index = -1;
        for (size_t k = 0; k < pictures->Objects.size(); ++k)
            if (pictures->Objects[k]->activeSelf()) ++active, index = int(k);
        ASSERT_EQ(active, 1) << i;  // one picture at a time
        // Only changes are recorded, so 0 0 2 2 1 becomes 0 2 1. A picture shown twice in a row
        // would merge into one entry and shift the blocks checked below.
        if (shown.empty() || shown.back() != index) shown.push_back(index);
    }
    EXPECT_GE(shown.size(), 6u);
    for (size_t b = 0; b + 3 <= shown.size(); b += 3)
        EXPECT_EQ(std::set<int>(shown.begin() + b, shown.begin() + b + 3).size(), 3u);
    EXPECT_FALSE(log.contains("Havent Finalized Loading Screen Animation Yet !!"));
}

TEST_F(SceneFlowTest, AnUnfinalisedAnimationChoiceComplainsUntilFinalised) {
    kb::LogCapture log;
    kb::GameObject& holder = rt.createObject("Icons");
    auto& selector = holder.addComponent<kerbside::LoadingAnimationSelector>();
    selector.LoadedAnimationIndex = 1;
    for (const char* name : {"Wheel", "Bus", "Cone"})
        rt.createObject(name, &holder.transform()).setTag(kerbside::LoadingAnimationSelector::kCandidateTag);
    rt.createObject("Caption", &holder.transform());  // not a candidate
    frames(1);
    EXPECT_EQ(selector.names, (std::vector<std::string>{"Wheel", "Bus", "Cone"}));
    EXPECT_TRUE(log.contains("Havent Finalized Loading Screen Animation Yet !!", kb::LogLevel::Error));
    EXPECT_TRUE(holder.transform().find("Bus")->gameObject().activeSelf());
    EXPECT_FALSE(holder.transform().find("Wheel")->gameObject().activeSelf());
    selector.Finalize();
    frames(1);
    log.clear();
    // After Finalize only "Bus" remains as a candidate, so it has moved from index 1 to index 0.
    selector.LoadedAnimationIndex = 0;  // the one left
    frames(1);
    EXPECT_EQ(selector.names, (std::vector<std::string>{"Bus"}));
    EXPECT_FALSE(log.contains("Havent Finalized"));
    EXPECT_TRUE(holder.transform().find("Caption"));
}
