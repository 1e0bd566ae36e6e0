// Every screen the player meets, at the window sizes players use (16:9 small
// and large, 4:3 small and large): each pressable control lies inside the
// screen and no two of them overlap, so none hides another or falls off; nor
// does any cover the driving screen's dials and read-outs.
// A control counts when a press at its centre reaches it (one under a dialog's
// backdrop is out of reach until the dialog closes).

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/PreferenceKeys.h"
#include "content/ContentRegistry.h"
#include "level/GameplayController.h"
#include "menus/DailyRewardsHandler.h"
#include "platform/app/Screen.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "tests/support/RuntimeFixture.h"

namespace {

namespace keys = kerbside::keys;

struct Size {
    int w, h;
};
const Size kSizes[] = {{1280, 720}, {1920, 1080}, {800, 600}, {1024, 768}};

/// A screen to check: the scene it is in and the presses that lead to it.
struct Screenful {
    const char* name;
    const char* scene;
    std::vector<const char*> presses;  ///< buttons pressed in turn, a second of game time apart
    std::function<void(kb::Runtime&)> then = nullptr;  ///< what the game does next (a bay completes, the level ends)
    bool dailyRewardDue = false;                       ///< a new day: the reward dialog opens over the menu
};

kerbside::GameplayController& controller(kb::Runtime& rt) { return *rt.findObjectOfType<kerbside::GameplayController>(); }

/// Read-outs of the driving screen that no control may cover.
const char* const kReadOuts[] = {"SpeedDial", "EngineDial", "Timer", "Coins", "MiniMapView", "PassengerReadOuts"};

const Screenful kScreens[] = {
    {"Start panel", "MainMenu", {}},
    {"Main menu", "MainMenu", {"StartButton"}},
    {"Settings", "MainMenu", {"StartButton", "SettingsButton"}},
    {"Company profile", "MainMenu", {"StartButton", "CompanyProfileButton"}},
    {"Garage", "MainMenu", {"StartButton", "GarageButton"}},
    {"Level selection", "LevelSelection", {}},
    {"Store", "Store", {}},
    {"Mission dialog", "Gameplay", {}},
    {"Driving", "Gameplay", {"ConfirmButton", "EngineStartButton"}},
    {"Cockpit view", "Gameplay", {"ConfirmButton", "EngineStartButton", "CameraButton"}},
    {"Pause", "Gameplay", {"ConfirmButton", "PauseButton"}},
    {"Door view", "Gameplay", {"ConfirmButton"}, [](kb::Runtime& rt) { controller(rt).EnableOrDisableControls(false); }},
    {"Level complete", "Gameplay", {"ConfirmButton"}, [](kb::Runtime& rt) {
         controller(rt).EnableOrDisableControls(false);  // at the drop stop, the door button showing
         controller(rt).LevelComplete();
     }},
    {"Level failed", "Gameplay", {"ConfirmButton"}, [](kb::Runtime& rt) { controller(rt).LevelFailed(); }},
    {"Daily reward", "MainMenu", {}, nullptr, true},
};

class LayoutFitTest : public kbtest::RuntimeFixture {
protected:
    void SetUp() override {
        content::registerAll(rt);
        // A returning player: the profile editor and the day's reward stay closed.
        rt.store().setString(keys::CompanyName, "Kerbside Lines");
        rt.store().setString(keys::DriverName, "Sam");
        kerbside::DailyRewardsHandler::CheckedThisRun = true;
    }

    kb::GameObject* named(const std::string& name) {
        for (auto& o : rt.activeScene().objects())
            if (o->name() == name && o->activeInHierarchy()) return o.get();
        return nullptr;
    }

    static std::string describe(const kb::UiRect& r) {
        std::ostringstream s;
        s << "(" << r.x << ", " << r.y << " " << r.width << "x" << r.height << ")";
        return s.str();
    }
};

/// The canvas an element is drawn on.
const kb::Canvas* canvasOf(const kb::Transform& t) {
    for (const kb::Transform* p = &t; p; p = p->parent())
        if (const auto* c = p->gameObject().getComponent<kb::Canvas>()) return c;
    return nullptr;
}

bool isAncestor(const kb::Transform& a, const kb::Transform& b) {
    for (const kb::Transform* p = b.parent(); p; p = p->parent())
        if (p == &a) return true;
    return false;
}

TEST_F(LayoutFitTest, EveryControlIsOnScreenAndNoTwoOverlapAtEverySize) {
    for (const Screenful& screen : kScreens) {
        for (const Size& size : kSizes) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
            auto& display = rt.get<kb::Screen>();
            display.width = size.w;
            display.height = size.h;
            rt.time().setTimeScale(1.0);
            kerbside::DailyRewardsHandler::CheckedThisRun = !screen.dailyRewardDue;
            if (screen.dailyRewardDue) rt.store().setString(keys::LastSavedTime, "");
            ASSERT_TRUE(rt.openScene(screen.scene));
            frames(1);
            seconds(1.5);  // the mission dialog opens a second after the level starts
            for (const char* press : screen.presses) {
                kb::GameObject* button = named(press);
                ASSERT_TRUE(button) << press << " is not on the screen";
                ASSERT_TRUE(rt.get<kb::EventSystem>().click(*button)) << press << " cannot be pressed";
                frames(1);
                rt.advanceSeconds(1.0 * rt.time().timeScale(), 1.0 / 60);
                frames(2);
            }
            if (screen.then) {
                screen.then(rt);
                frames(2);
            }
            if (screen.dailyRewardDue) {
                EXPECT_TRUE(named("ClaimButton")) << "the reward dialog is open";
            }

            struct Control {
                const kb::Selectable* widget;
                kb::UiRect rect;
                const kb::Canvas* canvas;
                const kb::GameObject* object;
            };
            std::vector<Control> controls;
            for (const char* name : kReadOuts) {
                kb::GameObject* o = named(name);
                const kb::Canvas* canvas = o ? canvasOf(o->transform()) : nullptr;
                if (!canvas) continue;
                // Skipped while a dialog's backdrop lies over it.
                const kb::UiRect r = o->getComponent<kb::RectTransform>()->worldRect();
                const kb::UiHit hit = rt.get<kb::EventSystem>().raycast(r.center() * canvas->scaleFactor(size.w, size.h));
                const kb::Transform& t = o->transform();
                if (hit.element && hit.element != o && !isAncestor(t, hit.element->transform()) &&
                    !isAncestor(hit.element->transform(), t))
                    continue;
                controls.push_back({nullptr, r, canvas, o});
            }
            for (auto* s : rt.findObjectsOfType<kb::Selectable>()) {
                if (!s->isInteractable()) continue;
                auto* rect = s->gameObject().getComponent<kb::RectTransform>();
                const kb::Canvas* canvas = canvasOf(s->transform());
                if (!rect || !canvas) continue;
                // Only what a press at its centre reaches: a control under a
                // panel's backdrop is out of the player's reach, not on the screen.
                const kb::UiRect r = rect->worldRect();
                const float scale = canvas->scaleFactor(size.w, size.h);
                const kb::UiHit hit = rt.get<kb::EventSystem>().raycast(r.center() * scale);
                if (!hit.element || !(hit.element == &s->gameObject() || isAncestor(s->transform(), hit.element->transform())))
                    continue;
                controls.push_back({s, r, canvas, &s->gameObject()});
            }
            EXPECT_FALSE(controls.empty()) << "the screen was built";
            for (const Control& c : controls) {
                const kb::UiRect bounds = c.canvas->rect();
                const std::string who = c.object->name() + " " + describe(c.rect);
                EXPECT_GE(c.rect.x, bounds.x - 0.5f) << who << " runs off the left";
                EXPECT_GE(c.rect.y, bounds.y - 0.5f) << who << " runs off the bottom";
                EXPECT_LE(c.rect.x + c.rect.width, bounds.x + bounds.width + 0.5f) << who << " runs off the right";
                EXPECT_LE(c.rect.y + c.rect.height, bounds.y + bounds.height + 0.5f) << who << " runs off the top";
            }
            for (size_t i = 0; i < controls.size(); ++i)
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    const Control& a = controls[i];
                    const Control& b = controls[j];
                    if (!a.widget && !b.widget) continue;  // read-outs may share a panel
                    const kb::Transform& ta = a.object->transform();
                    const kb::Transform& tb = b.object->transform();
                    if (isAncestor(ta, tb) || isAncestor(tb, ta)) continue;  // a control built into another
                    const float w = std::min(a.rect.x + a.rect.width, b.rect.x + b.rect.width) - std::max(a.rect.x, b.rect.x);
                    const float h = std::min(a.rect.y + a.rect.height, b.rect.y + b.rect.height) - std::max(a.rect.y, b.rect.y);
                    EXPECT_FALSE(w > 0.5f && h > 0.5f)
                        << ta.gameObject().name() << " " << describe(a.rect) << " overlaps " << tb.gameObject().name() << " "
                        << describe(b.rect);
                }
        }
    }
}

}  // namespace
