// Around the levels in a real window under Xvfb, as a first-time player meets
// them: the company editor typed into with the keyboard (caret moved, a name
// too long for its field cut on screen), the missing-name dialog, the menu
// header, the profile panel, the store and the product scene. Every step
// waits on game state; the frame limit is only a net. The pictures stay in
// KB_SCREENSHOT_DIR for a person to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "content/ContentRegistry.h"
#include "level/GameplayScreensHandler.h"
#include "menus/DailyRewardsHandler.h"
#include "frontend/WindowApp.h"
#include "frontend/capture/ImageFile.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "tests/frontend/WindowTestSupport.h"

namespace {

namespace fs = std::filesystem;
namespace keys = kerbside::keys;

// Passes the per-frame update on to a std::function, which lets the fixture advance its steps from
// inside the running window loop. While the function is empty a frame does nothing.
class WalkHook : public kb::Component {
    KB_COMPONENT(WalkHook)
public:
    std::function<void()> onFrame;

protected:
    void onUpdate() override {
        if (onFrame) onFrame();
    }
};

// A test queues its steps with add, key and type and calls run last. The queued lambdas execute
// only inside run, so whatever they capture by reference must still be alive then.
class MetagameWindow : public ::testing::Test {
protected:
    // ready is polled once a frame until it holds, then act runs once in that same frame. A ready
    // that keeps state must therefore expect repeated calls.
    struct Step {
        std::string name;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    void SetUp() override {
        content::registerAll(rt);
        // This and the flag below are static, so a value left by an earlier test in the process
        // would outlast that test's Runtime.
        kerbside::QENTApplication::MainMenuDisplayCount = 0;
        kerbside::DailyRewardsHandler::CheckedThisRun = false;  // a new run: the day's reward is offered
        folder = kbtest::screenshotFolder() / "metagame";
        // Emptied first, so that a picture from an earlier run cannot satisfy the read-back in
        // run.
        fs::remove_all(folder);
        fs::create_directories(folder);
        rt.get<kb::Application>().setDataFolder(folder);
    }

    // False for an object that does not exist as well as for an inactive one. A wait on !shown
    // alone can thus pass before the object is created.
    bool shown(const char* name) const {
        kb::GameObject* go = rt.find(name);
        return go && go->activeInHierarchy();
    }
    bool click(const char* name) {
        kb::GameObject* go = rt.find(name);
        return go && rt.get<kb::EventSystem>().click(*go);
    }
    // Null when the object or its input field is absent. The steps dereference the result
    // directly, so they may use it only once the field exists.
    kb::InputField* field(const char* name) {
        kb::GameObject* go = rt.find(name);
        return go ? go->getComponent<kb::InputField>() : nullptr;
    }
    // A failed ASSERT leaves only this function: the test is marked failed, the name is not
    // recorded, and the walk goes on.
    void capture(const std::string& file) {
        ASSERT_TRUE(rt.get<kb::Application>().captureScreenshot(file + ".png", 1)) << file;
        captured.push_back(file);
    }
    void add(std::string name, std::function<bool()> ready, std::function<void()> act) {
        steps.push_back({std::move(name), std::move(ready), std::move(act)});
    }
    // Press and release are two steps, and a frame runs at most one, so the key stays down from
    // one frame to the next.
    void key(kb::Key k) {
        add("press", [] { return true; }, [this, k] { rt.get<kb::Input>().pressKey(k); });
        add("release", [] { return true; }, [this, k] { rt.get<kb::Input>().releaseKey(k); });
    }
    // The text is captured by value because the argument may be a temporary that is gone before
    // the step runs.
    void type(const std::string& text) {
        add("type", [] { return true; }, [this, text] { rt.get<kb::Input>().typeText(text); });
    }
    // Opens the scene, drives the queued steps to the end, then reads the pictures back. With no
    // steps queued nothing would call quit, and only the frame limit would end the loop.
    void run(const char* firstScene) {
        ASSERT_TRUE(rt.openScene(firstScene));
        kb::GameObject& hook = rt.createObject("WalkHook");
        // The walk changes scene several times; the hook has to survive each change or the steps
        // would stop.
        rt.dontDestroyOnLoad(hook);
        hook.addComponent<WalkHook>().onFrame = [this] {
            if (next >= steps.size()) return;
            // Leaving here retries the same step next frame. Since only one step runs per frame,
            // even a step whose condition is always true comes at least a frame after the one
            // before it.
            if (!steps[next].ready()) return;
            steps[next].act();
            if (++next == steps.size()) rt.get<kb::Application>().quit();
        };
        kb::WindowOptions options;
        options.frames = 4000;  // a net
        options.pace = false;
        kb::WindowApp window(options);
        EXPECT_EQ(window.run(rt), 0);
        // next counts the finished steps, so it equals the size only if the whole walk ran;
        // otherwise the message names the step still waiting.
        EXPECT_EQ(next, steps.size()) << "stuck at " << (next < steps.size() ? steps[next].name : "");
        // Only checks that each picture was written and decodes as a PNG; its content is not
        // compared.
        for (const std::string& file : captured) {
            std::string error;
            auto image = kb::frontend::readPng(folder / (file + ".png"), error);
            EXPECT_TRUE(image) << file << ": " << error;
        }
    }

    kb::Runtime rt;
    fs::path folder;
    std::vector<Step> steps;
    size_t next = 0;
    std::vector<std::string> captured;
};

TEST_F(MetagameWindow, TheCompanyIsSetUpByTypingThenTheShopsAreVisited) {
    const std::string longName = "The Grand Kerbside Metropolitan Omnibus & Coach Company of the Northern Districts";
    // A capture is written after the frame is drawn, so a step that closes
    // what it captures comes one frame later.
    // A first start: the editor alone; the daily reward comes once it is closed.
    add("editor open", [&] { return rt.sceneName() == "MainMenu" && shown("CompanyEditor") && !shown("DailyRewardDialogue"); },
        [&] { capture("1-editor-fresh"); });
    add("then", [] { return true; }, [&] { EXPECT_TRUE(click("CompanyNameField")); });
    // The i is left out on purpose. Three Left presses move the caret from the end back over s, e
    // and n, so the i typed next lands after the L and gives "Lines".
    type("Kerbside Lnes");
    key(kb::Key::Left);
    key(kb::Key::Left);
    key(kb::Key::Left);
    type("i");
    add("typed", [&] { return field("CompanyNameField")->text() == "Kerbside Lines"; }, [&] { capture("2-typing-with-caret"); });
    key(kb::Key::Enter);
    // Done is pressed with a company name stored but no owner typed yet, which is what brings up
    // the missing-name dialog.
    add("company stored", [&] { return rt.store().getString(keys::CompanyName) == "Kerbside Lines"; },
        [&] { EXPECT_TRUE(click("DoneButton")); });
    add("missing owner", [&] { return shown("MissingNameDialog"); }, [&] { capture("3-missing-name-dialog"); });
    add("then", [] { return true; }, [&] { EXPECT_TRUE(click("OkButton")); });
    add("owner field", [&] { return !shown("MissingNameDialog"); }, [&] { EXPECT_TRUE(click("OwnerNameField")); });
    // Typed text needs a focused field, so this step waits for the focus; type() would queue the
    // text without any condition.
    add("long name", [&] { return field("OwnerNameField")->isFocused(); }, [&] { rt.get<kb::Input>().typeText(longName); });
    // The name is cut only in the drawing: the field, and later the store, must hold all of it.
    add("long typed", [&] { return field("OwnerNameField")->text() == longName; }, [&] { capture("4-long-name-cut"); });
    key(kb::Key::Enter);
    add("done", [&] { return rt.store().getString(keys::DriverName) == longName; }, [&] { EXPECT_TRUE(click("DoneButton")); });
    add("daily reward", [&] { return shown("DailyRewardDialogue") && !shown("CompanyEditor"); },
        [&] { capture("4b-daily-reward-day-1-after-the-editor"); });
    add("claim", [] { return true; }, [&] { EXPECT_TRUE(click("ClaimButton")); });
    // The claim is done once the balance reads 200 and the dialog has closed. The handler is then
    // called directly to show the dialog a second time, now with the day already claimed.
    add("claimed", [&] { return rt.store().getInt(keys::TotalCoins) == 200 && !shown("DailyRewardDialogue"); }, [&] {
        rt.findObjectOfType<kerbside::DailyRewardsHandler>()->ShowDailyRewardScreen();
    });
    // The empty act spends a frame, so the picture is asked for one frame after the dialog
    // appears.
    add("dialog again", [&] { return shown("NoClaim"); }, [] {});
    add("countdown shown", [] { return true; }, [&] { capture("4c-daily-reward-countdown-row-scrolled"); });
    add("close rewards", [] { return true; }, [&] { EXPECT_TRUE(click("CloseRewardsButton")); });
    add("start", [&] { return !shown("CompanyEditor") && !shown("DailyRewardDialogue"); }, [&] { EXPECT_TRUE(click("StartButton")); });
    add("menu header", [&] { return shown("CompanyHeader") && !shown("BlackOut"); }, [&] { capture("5-menu-header-and-gift-timer"); });
    add("collect", [] { return true; }, [&] { EXPECT_TRUE(click("CollectGiftButton")); });
    add("counting", [&] { return shown("timeRemaining"); }, [&] { capture("5b-gift-collected-timer-counting"); });
    add("profile button", [] { return true; }, [&] { EXPECT_TRUE(click("CompanyProfileButton")); });
    add("profile", [&] { return shown("CompanyProfile"); }, [&] { EXPECT_TRUE(click("HireButton")); });
    add("hired", [&] { return shown("HiredAna"); }, [&] { capture("6-profile-one-driver-hired"); });
    add("close profile", [] { return true; }, [&] { EXPECT_TRUE(click("CloseProfileButton")); });
    add("store", [&] { return !shown("CompanyProfile"); }, [&] { EXPECT_TRUE(click("StoreButton")); });
    add("store shown", [&] { return rt.sceneName() == "Store" && shown("HowToEarn"); }, [&] { capture("7-store"); });
    add("then", [] { return true; }, [&] { EXPECT_TRUE(click("BackButton")); });
    add("back in the menu", [&] { return rt.sceneName() == "MainMenu"; }, [&] {
        // A known balance gives the "bought" step its measure: any total under 400 means a
        // purchase went through, whatever the price.
        rt.store().setInt(keys::TotalCoins, 400);
        EXPECT_TRUE(click("StartButton"));
    });
    add("products", [&] { return shown("MainMenu") && !shown("BlackOut"); }, [&] { EXPECT_TRUE(click("ProductsButton")); });
    // Another empty act: the cells get a frame to be laid out before one of their buttons is
    // clicked.
    add("product scene", [&] { return rt.sceneName() == "ProductPurchase" && shown("ProductCell"); }, [] {});
    add("cells laid out", [] { return true; }, [&] { EXPECT_TRUE(click("CoinButton")); });
    add("bought", [&] { return rt.store().getInt(keys::TotalCoins) < 400; }, [&] { capture("8-products-after-a-purchase"); });
    add("then", [] { return true; }, [&] { rt.openScene("Gameplay"); });
    add("level", [&] { return rt.sceneName() == "Gameplay" && shown("ConfirmButton"); }, [&] {
        kerbside::GameplayScreensHandler::LevelDidCompleted();  // as if the passengers had just alighted
    });
    add("cards", [&] { return shown("Card2"); }, [&] { capture("9a-gift-cards"); });
    add("then", [] { return true; }, [&] { EXPECT_TRUE(click("Card2")); });
    // t belongs to this lambda and is set at its first poll, the frame after the card is clicked.
    // If that poll is at 10.0 s, the step passes on the first frame later than 10.12 s. Unscaled
    // time keeps the wait independent of the time scale.
    add("flipping", [&, t = -1.0]() mutable {
        if (t < 0) t = rt.time().unscaledTime();
        return rt.time().unscaledTime() - t > 0.12;
    }, [&] { capture("9b-card-turning"); });
    // This clock starts only after the step above has passed, so the picture comes more than 0.72
    // s after that step's first poll.
    add("turned", [&, t = -1.0]() mutable {
        if (t < 0) t = rt.time().unscaledTime();
        return rt.time().unscaledTime() - t > 0.6 && shown("RandomCardResult");
    }, [&] { capture("9c-gift-shown"); });
    add("then", [] { return true; }, [&] { EXPECT_TRUE(click("GiftDoneButton")); });
    add("complete screen", [&] { return shown("GameCompleteScreen"); }, [&] { capture("9d-complete-after-the-gift"); });
    // Everything above only filled the list; the walk happens in this call, while longName is
    // still in scope.
    run("MainMenu");
}

}  // namespace
