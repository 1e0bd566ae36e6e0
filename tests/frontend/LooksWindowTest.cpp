// The game's art in a real window under Xvfb, level 0 of the shipped content:
// the passengers waiting at the pickup stop seen from close by (figures with
// head, torso, arms and legs), the bus from ahead on its door side, then the
// complete screen, whose earned stars are drawn in amber and whose other slots
// stay an empty outline. Every step waits on game state.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "content/ContentRegistry.h"
#include "frontend/WindowApp.h"
#include "frontend/capture/ImageFile.h"
#include "level/GameplayController.h"
#include "level/GameplayScreensHandler.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/vehicle/DrivingCamera.h"

namespace {

namespace fs = std::filesystem;

class LooksScript : public kb::Component {
    KB_COMPONENT(LooksScript)
public:
    std::function<void()> onFrame;

protected:
    void onUpdate() override {
        if (onFrame) onFrame();
    }
};

fs::path outputFolder() {
    const char* env = std::getenv("KB_SCREENSHOT_DIR");
    fs::path dir = env && *env ? fs::path(env) : fs::temp_directory_path() / "kerbside-window-test";
    fs::create_directories(dir);
    return dir;
}

const uint8_t* pixelAt(const kb::frontend::PixelImage& image, int x, int y) {
    return &image.pixels[(size_t(y) * image.width + x) * 4];
}

size_t shadesIn(const kb::frontend::PixelImage& image, int x0, int y0, int x1, int y1) {
    std::set<uint32_t> shades;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const uint8_t* p = pixelAt(image, x, y);
            shades.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    return shades.size();
}

TEST(LooksWindow, PeopleAtTheStopAndTheCompleteScreensStars) {
    kb::Runtime rt;
    content::registerAll(rt);
    ASSERT_TRUE(rt.openScene("Gameplay"));
    fs::path data = outputFolder() / "looks";
    fs::remove_all(data);
    fs::create_directories(data);
    auto& app = rt.get<kb::Application>();
    app.setDataFolder(data);
    auto& events = rt.get<kb::EventSystem>();

    enum class Step { Confirm, People, Bus, Complete, Shown, Done };
    Step step = Step::Confirm;
    int earned = -1;
    double confirmedAt = -1;
    std::set<std::string> captured;
    auto capture = [&](const std::string& name) {
        if (app.captureScreenshot(name + ".png", 1)) captured.insert(name);
    };

    auto& script = rt.createObject("LooksScript").addComponent<LooksScript>();
    script.onFrame = [&] {
        auto* gc = rt.findObjectOfType<kerbside::GameplayController>();
        switch (step) {
            case Step::Confirm: {
                kb::GameObject* ok = rt.find("ConfirmButton");
                if (ok && events.click(*ok)) step = Step::People;
                break;
            }
            case Step::People: {
                // The chase camera stands aside; the view looks at the first waiting person.
                kb::GameObject* person = rt.find("Person0");
                auto* chase = rt.findObjectOfType<kb::DrivingCamera>();
                if (rt.time().timeScale() != 1.0 || !person || !chase) break;
                if (confirmedAt < 0) confirmedAt = rt.time().time();
                chase->setEnabled(false);
                const kb::Vec3 at = person->transform().position() + kb::Vec3(0, 1.0f, 0);
                kb::Transform& eye = chase->gameObject().transform();
                eye.setPosition(at + kb::Vec3(2.2f, 0.4f, 2.2f));
                eye.lookAt(at);
                if (rt.time().time() - confirmedAt < 2.0) break;  // the confirm fade is over
                capture("people");
                step = Step::Bus;
                break;
            }
            case Step::Bus: {
                // The bus from ahead and to its door side: nose, windscreen, lights, mirrors, doors.
                kb::GameObject* bus = gc ? gc->currentVehicle.get() : nullptr;
                auto* chase = rt.findObjectOfType<kb::DrivingCamera>();
                if (!bus || !chase) break;
                kb::Transform& b = bus->transform();
                const kb::Vec3 at = b.position() + kb::Vec3(0, 1.5f, 0);
                kb::Transform& eye = chase->gameObject().transform();
                eye.setPosition(at + b.forward() * 9.f + b.right() * 6.f + kb::Vec3(0, 1.2f, 0));
                eye.lookAt(at);
                capture("bus");
                step = Step::Complete;
                break;
            }
            case Step::Complete:
                rt.random().setSeed(3);
                gc->LevelComplete();
                step = Step::Shown;
                break;
            case Step::Shown: {
                auto* screens = kerbside::GameplayScreensHandler::Instance.get();
                if (!screens || !screens->GCScreen->activeInHierarchy()) break;
                earned = 0;
                for (auto& s : gc->LevelCompleteStars) earned += s->activeSelf() ? 1 : 0;
                capture("complete");
                step = Step::Done;
                break;
            }
            case Step::Done:
                app.quit();
                break;
        }
    };

    kb::WindowOptions options;
    options.frames = 3000;  // a safety net; the script quits long before
    options.pace = false;
    kb::WindowApp window(options);
    ASSERT_EQ(window.run(rt), 0);
    ASSERT_EQ(step, Step::Done) << "stopped at step " << static_cast<int>(step);

    std::string error;
    ASSERT_TRUE(captured.count("people"));
    auto people = kb::frontend::readPng(data / "people.png", error);
    ASSERT_TRUE(people) << error;
    EXPECT_GT(shadesIn(*people, 480, 200, 800, 520), 40u) << "the figure should stand out in the middle";

    ASSERT_TRUE(captured.count("bus"));
    auto busShot = kb::frontend::readPng(data / "bus.png", error);
    ASSERT_TRUE(busShot) << error;
    EXPECT_GT(shadesIn(*busShot, 480, 200, 800, 520), 40u) << "the bus should fill the middle of the view";

    ASSERT_TRUE(captured.count("complete"));
    auto complete = kb::frontend::readPng(data / "complete.png", error);
    ASSERT_TRUE(complete) << error;
    ASSERT_EQ(complete->width, 1280);
    ASSERT_GE(earned, 0);
    // Stars sit in a row near the top of the dialog: amber where earned, the
    // dialog's own colour inside the outline of a slot not earned.
    for (int i = 0; i < 3; ++i) {
        const uint8_t* p = pixelAt(*complete, 640 - 110 + 110 * i, 272);
        const bool amber = p[0] > 180 && p[1] > 110 && p[2] < 100;
        EXPECT_EQ(amber, i < earned) << "star " << i << " of " << earned << " earned: " << int(p[0]) << "," << int(p[1])
                                     << "," << int(p[2]);
    }
}

}  // namespace
