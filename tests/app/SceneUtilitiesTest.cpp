// The scene designers' kit: the contact callback handler and its 3-second
// re-arm, the show-when-all-shown switch, delayed enables and animator states,
// the counted fade, the colour theme and the screenshot counter.

#include <gtest/gtest.h>

#include "app/CanvasFade.h"
#include "app/CollisionAndTriggerHandler.h"
#include "app/EnableWhenAllEnable.h"
#include "app/FadeInOutAdvanced.h"
#include "app/PreferenceKeys.h"
#include "app/ScreenShotScript.h"
#include "app/SetState.h"
#include "app/UI_ColorApply.h"
#include "app/UI_ColorSelector.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "tests/platform/store/TempFolder.h"
#include "tests/support/RuntimeFixture.h"

namespace keys = kerbside::keys;

namespace {

// Exercises small scene components, each placed on a bare object and driven by stepped time.
// Contacts are delivered straight through ComponentHooks, so no physics has to bring the objects
// together, and timers are checked shortly before and after they should expire. The theme colours
// pass from a selector through the preference store to the components that paint with them. The
// screenshot test builds its own runtimes, because its counter has to survive from one to the
// next.
class SceneUtilitiesTest : public kbtest::RuntimeFixture {};

TEST_F(SceneUtilitiesTest, AContactFiresItsCallbacksOncePerThreeSecondsAndOnlyForItsTag) {
    auto& handler = rt.createObject("Gate").addComponent<kerbside::CollisionAndTriggerHandler>();
    handler.comparingTag = "Player";  // the bus's tag; the default "PlayerCar" matches nothing
    handler.isTriggerToBeCalled = true;
    handler.isCollisionToBeCalled = true;
    int triggers = 0, collisions = 0;
    handler.triggerCallBack.addListener([&] { ++triggers; });
    handler.collisionCallBack.addListener([&] { ++collisions; });
    auto& bus = rt.createObject("Bus");
    bus.setTag("Player");
    auto& busCollider = bus.addComponent<kb::BoxCollider>();
    auto& car = rt.createObject("Car");
    car.setTag("PlayerCar");
    auto& carCollider = car.addComponent<kb::BoxCollider>();
    kb::Collision hit;
    // A collision carries the tag itself, whereas the trigger calls below pass a collider whose
    // object holds the tag.
    hit.tag = "Player";
    frames(1);

    // A contact with the wrong tag must neither fire the callback nor use up the armed state, or
    // the bus arriving next would be missed.
    kb::ComponentHooks::triggerEnter(handler, carCollider);
    EXPECT_EQ(triggers, 0);
    EXPECT_TRUE(handler.isTriggerToBeCalled);  // still armed
    kb::ComponentHooks::triggerEnter(handler, busCollider);
    kb::ComponentHooks::collisionEnter(handler, hit);
    seconds(2.9);
    // At 2.9 s the contact is ignored, and it must not restart the wait: the next one, at 3.1 s,
    // has to fire. If ignored contacts prolonged the wait, it would last until 5.9 s.
    kb::ComponentHooks::triggerEnter(handler, busCollider);
    kb::ComponentHooks::collisionEnter(handler, hit);
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(collisions, 1);
    seconds(0.2);
    kb::ComponentHooks::triggerEnter(handler, busCollider);
    kb::ComponentHooks::collisionEnter(handler, hit);
    EXPECT_EQ(triggers, 2);
    EXPECT_EQ(collisions, 2);
}

TEST_F(SceneUtilitiesTest, AllShownSwitchWithNothingToWatchEnablesInTheFirstFrame) {
    auto& target = rt.createObject("Target");
    target.setActive(false);
    auto& watcher = rt.createObject("Watcher");
    auto& sw = watcher.addComponent<kerbside::EnableWhenAllEnable>();
    sw.ToEnable.push_back(target);
    sw.SelfDestructAfter = true;
    auto& watched = rt.createObject("Watched");
    watched.setActive(false);
    sw.ToCheck.push_back(kb::Handle<kb::GameObject>());  // an empty entry counts as shown
    sw.ToCheck.push_back(watched);
    frames(2);
    EXPECT_FALSE(target.activeSelf());
    // Only the empty entry is left now, so nothing holds the switch back and the next frame
    // enables the target.
    sw.ToCheck.pop_back();
    frames(1);
    EXPECT_TRUE(target.activeSelf());
    // SelfDestructAfter removes the whole Watcher object and not just the component, so sw must
    // not be used from here on.
    EXPECT_EQ(rt.find("Watcher"), nullptr);
}

TEST_F(SceneUtilitiesTest, ACountOfOneShowsOnceThenGoesAFadeDurationAfterTheFadeOut) {
    auto& go = rt.createObject("Hint");
    go.addComponent<kb::CanvasGroup>().setAlpha(0.f);
    auto& fade = go.addComponent<kerbside::CanvasFade>();
    auto& counted = go.addComponent<kerbside::FadeInOutAdvanced>();
    counted.Count = 1;
    counted.SelfDestructAfter = true;
    counted.StartDelay = 1.f;
    counted.VisibleDuration = 2.f;
    counted.FadeDuration = 1.f;
    // The hint shows at 1 s, starts to fade out at 1 + 2 = 3 s and is removed one fade duration
    // later, at 4 s. The checks fall around those moments, at 1.1, 3.1, 3.9 and 4.1 s.
    seconds(1.1);
    EXPECT_TRUE(fade.TextIn);
    seconds(2.0);  // 3.1 s: fading out
    EXPECT_TRUE(fade.TextOut);
    EXPECT_EQ(counted.currentCount, 1);
    // With a Count of 1 the first round is also the last, so no further one may be scheduled.
    EXPECT_FALSE(counted.isInvoking("FadeInOut"));
    seconds(0.8);
    EXPECT_NE(rt.find("Hint"), nullptr);
    seconds(0.3);
    // The object is looked up by name, since go, fade and counted refer to something that has been
    // destroyed.
    EXPECT_EQ(rt.find("Hint"), nullptr);
}

TEST_F(SceneUtilitiesTest, ANegativeDurationSetsTheStateForGood) {
    // Both animators share this controller but keep their own parameter values, which is why
    // LookLeft can end false on one and stay true on the other.
    auto controller = std::make_shared<kb::AnimatorController>("Look");
    controller->addBool("LookLeft");
    controller->addState("Idle", 1.f, true);
    auto& go = rt.createObject("Driver");
    auto& anim = go.addComponent<kb::Animator>(controller);
    auto& timed = go.addComponent<kerbside::SetState>();
    // No parameter name is given to either component, so the checks below rely on SetState using
    // LookLeft by itself.
    timed.Anim = anim;
    timed.Delay = 0.5f;
    timed.Duration = 1.f;
    auto& lasting = rt.createObject("Other").addComponent<kerbside::SetState>();
    auto& anim2 = lasting.gameObject().addComponent<kb::Animator>(controller);
    lasting.Anim = anim2;
    lasting.Duration = -1.f;
    // The timed one switches on at 0.5 s and off at 0.5 + 1 = 1.5 s, so it is checked at 0.6 and
    // 1.6 s.
    seconds(0.6);
    EXPECT_TRUE(anim.getBool("LookLeft"));
    EXPECT_TRUE(anim2.getBool("LookLeft"));
    seconds(1.0);
    EXPECT_FALSE(anim.getBool("LookLeft"));
    // The lasting one is checked again after 11.6 s in all, well past the moment the timed one
    // went back.
    seconds(10);
    EXPECT_TRUE(anim2.getBool("LookLeft"));
}

TEST_F(SceneUtilitiesTest, AThemeNeverStoredDrawsInTheDefaultColoursAndAStoredOneIsApplied) {
    auto& picture = rt.createObject("Picture");
    auto& image = picture.addComponent<kb::Image>();
    auto& text = picture.addComponent<kb::Text>();
    auto& apply = picture.addComponent<kerbside::UI_ColorApply>();
    auto& button = rt.createObject("Button").addComponent<kb::Button>();
    auto& secondary = button.gameObject().addComponent<kerbside::UI_ColorApply>();
    secondary.Type = kerbside::ContentType::Secondary;
    frames(1);
    const kerbside::UI_ColorBlock defaults;
    EXPECT_EQ(image.color, defaults.MainColor);
    EXPECT_EQ(text.color, defaults.TextColor);
    // A zero alpha would leave the picture invisible, so a theme that was never stored must not be
    // drawn as zeros.
    EXPECT_NE(image.color.a, 0.f);

    kerbside::UI_ColorBlock theme;
    theme.MainColor = kb::Color(0.2f, 0.4f, 0.6f, 1.f);
    theme.SecondaryColor = kb::Color(0.9f, 0.1f, 0.1f, 1.f);
    rt.createObject("Selector").addComponent<kerbside::UI_ColorSelector>().SelectedColorBlock = theme;
    apply.Inverted = true;
    // The selector has to store the theme before the pictures can take it up. Two frames leave
    // room for that whichever component runs first.
    frames(2);
    EXPECT_FLOAT_EQ(rt.store().getFloat(keys::ThemeChannel(keys::ThemeColor::MainColor, 'G')), 0.4f);
    // Inverting takes each colour channel from 1: red 1 - 0.2 = 0.8 and blue 1 - 0.6 = 0.4. Alpha
    // is left alone, since 1 - 1 would make the picture vanish.
    EXPECT_NEAR(image.color.r, 0.8f, 1e-6);  // inverted
    EXPECT_NEAR(image.color.b, 0.4f, 1e-6);
    EXPECT_EQ(image.color.a, 1.f);
    EXPECT_EQ(button.colors.normal, theme.SecondaryColor);  // buttons are never inverted
    // A button of the Secondary type takes the main colour while pressed, so the press stays
    // visible against its normal colour.
    EXPECT_EQ(button.colors.pressed, theme.MainColor);
}

TEST(ScreenShotScriptTest, TheCounterContinuesAcrossRuns) {
    kbtest::TempFolder folder;
    // Each call is a complete run with its own runtime, which is gone when the lambda returns.
    // Only prefs.db in the shared folder can tell the second run where the numbering stopped.
    auto run = [&] {
        kb::Runtime rt;
        // The store is set before the component exists, so the counter is read from the file and
        // not from the runtime's initial store.
        rt.setStore(kb::PreferenceStore::open(folder / "prefs.db"));
        rt.get<kb::Application>().setDataFolder(folder.path());
        rt.createObject("Camera").addComponent<kerbside::ScreenShotScript>();
        rt.advanceFrame(1.0 / 60);
        for (int i = 0; i < 2; ++i) {
            rt.get<kb::Input>().pressKey(kb::Key::F);
            rt.advanceFrame(1.0 / 60);
            // The key is released and a frame passes before the next press, so the second one
            // counts as a new press and not as a key held down.
            rt.get<kb::Input>().releaseKey(kb::Key::F);
            rt.advanceFrame(1.0 / 60);
        }
        std::vector<std::string> names;
        // The names are copied out because the requests belong to the Application, which ends with
        // this runtime.
        for (const auto& c : rt.get<kb::Application>().captureRequests()) names.push_back(c.fileName);
        return names;
    };
    auto first = run();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "Image 1.png");
    auto second = run();
    ASSERT_FALSE(second.empty());
    // The expected number follows from what the first run captured: two captures make it "Image
    // 3.png".
    EXPECT_EQ(second.front(), "Image " + std::to_string(first.size() + 1) + ".png");
}

}  // namespace
