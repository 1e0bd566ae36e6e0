// The game's art in a real window under Xvfb, level 0 of the shipped content:
// the passengers waiting at the pickup stop seen from close by (figures with
// head, torso, arms and legs), the bus from ahead on its door side, the bus in
// the pickup bay with the corner spots it touches lit, then the complete screen, whose earned stars are drawn in amber and whose other slots
// stay an empty outline. Every step waits on game state.

#include <gtest/gtest.h>

#include "tests/frontend/WindowTestSupport.h"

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
#include "platform/ui/Text.h"
#include "platform/vehicle/DashboardInputs.h"
#include "passengers/PassengersPickHandler.h"
#include "platform/vehicle/DrivingCamera.h"
#include "stations/MarkerCountDisplay.h"
#include "stations/MarkerLamp.h"

namespace {

namespace fs = std::filesystem;

using LooksScript = kbtest::FrameHook;

using kbtest::screenshotFolder;

const uint8_t* pixelAt(const kb::frontend::PixelImage& image, int x, int y) {
    return &image.pixels[(size_t(y) * image.width + x) * 4];
}

using kbtest::shadesIn;

TEST(LooksWindow, PeopleTheBusLitBayCornersAndTheCompleteScreensStars) {
    kb::Runtime rt;
    content::registerAll(rt);
    ASSERT_TRUE(rt.openScene("Gameplay"));
    fs::path data = screenshotFolder() / "looks";
    fs::remove_all(data);
    fs::create_directories(data);
    auto& app = rt.get<kb::Application>();
    app.setDataFolder(data);
    auto& events = rt.get<kb::EventSystem>();

    enum class Step { Confirm, People, Bus, Bay, BayShot, Park, Doors, Complete, Shown, Done };
    Step step = Step::Confirm;
    int earned = -1;
    double confirmedAt = -1, since = 0;
    kb::Transform* bayRoot = nullptr;
    int litLamps = 0;
    std::string readout, boardingText, doorCaption;
    bool boardingShown = false, doorUnderDialog = true, bothResults = true;
    kb::GameObject* bus = nullptr;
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
                step = Step::Bay;
                break;
            }
            case Step::Bay: {
                // The bus set down in the pickup bay too far toward the kerb: only the kerb-side pair is touched.
                kb::GameObject* bus = gc ? gc->currentVehicle.get() : nullptr;
                kb::GameObject* bay = gc ? gc->selectedLevelInfo()->passengersPickController->ParkingController_Pick.get() : nullptr;
                if (!bus || !bay) break;
                const kb::Transform& b = bay->transform();
                bus->transform().setPositionAndRotation(b.position() + b.right() * 1.3f + kb::Vec3(0, 0.05f, 0), b.rotation());
                bayRoot = &bay->transform();
                since = rt.time().time();
                step = Step::BayShot;
                break;
            }
            case Step::BayShot: {
                auto* display = rt.findObjectOfType<kerbside::MarkerCountDisplay>();
                if (rt.time().time() - since < 0.5 || !display || display->touched() < 1) break;
                kb::Transform& eye = rt.findObjectOfType<kb::DrivingCamera>()->gameObject().transform();
                const kb::Vec3 at = bayRoot->position();
                eye.setPosition(at - bayRoot->forward() * 14.f - bayRoot->right() * 5.f + kb::Vec3(0, 7.f, 0));
                eye.lookAt(at);
                for (auto* lamp : rt.findObjectsOfType<kerbside::MarkerLamp>()) litLamps += lamp->isLit() ? 1 : 0;
                readout = display->Label ? display->Label->text : "";
                capture("bay");
                // Now into the bay properly, lever in P: the bay completes and shows the door button.
                bus = gc->currentVehicle.get();
                bus->transform().setPositionAndRotation(bayRoot->position() + kb::Vec3(0, 0.05f, 0), bayRoot->rotation());
                gc->inputs->GearLever(0.5f);
                step = Step::Park;
                break;
            }
            case Step::Park: {
                kb::GameObject* door = rt.find("DoorOpenButton");
                if (!door || !door->activeInHierarchy() || !events.click(*door)) break;
                since = rt.time().time();
                step = Step::Doors;
                break;
            }
            case Step::Doors: {
                kb::GameObject* count = rt.find("BoardingCount");
                if (!count || rt.time().time() - since < 2.5) break;
                boardingShown = count->activeInHierarchy();
                if (kb::Transform* text = count->transform().find("BoardingText"))
                    boardingText = text->gameObject().getComponent<kb::Text>()->text;
                if (kb::Transform* caption = rt.find("DoorOpenButton")->transform().find("Caption"))
                    doorCaption = caption->gameObject().getComponent<kb::Text>()->text;
                capture("boarding");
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
                if (!screens) break;
                // A gift card comes first: a card picked, then DONE, as a player does.
                if (screens->RandomCardScreen && screens->RandomCardScreen->activeInHierarchy()) {
                    kb::Transform& gift = screens->RandomCardScreen->transform();
                    kb::Transform* done = gift.find("GiftDoneButton");
                    kb::Transform* card = gift.find("Card1");
                    if (done && done->gameObject().activeInHierarchy())
                        events.click(done->gameObject());
                    else if (card && card->gameObject().activeInHierarchy())
                        events.click(card->gameObject());
                    break;
                }
                if (!screens->GCScreen->activeInHierarchy()) break;
                earned = 0;
                for (auto& s : gc->LevelCompleteStars) earned += s->activeSelf() ? 1 : 0;
                // Nothing of the stop or the other result screen shows with it.
                doorUnderDialog = rt.find("DoorOpenButton") != nullptr;
                bothResults = screens->GFScreen->activeInHierarchy();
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

    // The bay's corner spots light where the bus touches them, and the read-out counts them.
    EXPECT_EQ(litLamps, 2);
    EXPECT_EQ(readout, "Corners 2/4");
    ASSERT_TRUE(captured.count("bay"));
    auto bayShot = kb::frontend::readPng(data / "bay.png", error);
    ASSERT_TRUE(bayShot) << error;
    int green = 0, amber = 0;
    for (size_t i = 0; i + 3 < bayShot->pixels.size(); i += 4) {
        const uint8_t *p = &bayShot->pixels[i];
        // The spots are unlit colours, drawn as they are: the HUD uses neither.
        green += p[0] > 50 && p[0] < 90 && p[1] > 225 && p[2] > 80 && p[2] < 120;
        amber += p[0] > 245 && p[1] > 145 && p[1] < 175 && p[2] < 50;
    }
    EXPECT_GT(green, 50) << "lit corner spots on screen";
    EXPECT_GT(amber, 50) << "unlit corner spots on screen";

    // At the stop: the pressed door button says so, and the boarding count is up.
    ASSERT_TRUE(captured.count("boarding"));
    EXPECT_EQ(doorCaption, "DOORS OPEN");
    EXPECT_TRUE(boardingShown);
    EXPECT_NE(boardingText.find("/3 boarded"), std::string::npos) << boardingText;

    ASSERT_TRUE(captured.count("complete"));
    auto complete = kb::frontend::readPng(data / "complete.png", error);
    ASSERT_TRUE(complete) << error;
    ASSERT_EQ(complete->width, 1280);
    ASSERT_GE(earned, 0);
    EXPECT_FALSE(doorUnderDialog) << "the door button showed under the complete screen";
    EXPECT_FALSE(bothResults) << "two result dialogs at once";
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
