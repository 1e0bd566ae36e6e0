/*
 * Builds two versions of the title card shown at launch. Both set up a plain camera and a canvas,
 * then a Framework object that receives FrameworkStartup first and the component that leads to the
 * main menu after it. The first version waits out a short animation, while the second gives a
 * loader a progress bar and a number to update.
 */
#include "content/scenes/StartupScene.h"

#include "app/ASyncSceneLoader.h"
#include "app/FrameworkStartup.h"
#include "app/LoadCustomSceneOnStartWithSceneName.h"
#include "app/QENTStartLoading.h"
#include "app/SceneNames.h"
#include "content/hud/UiKit.h"
#include "platform/animation/Tween.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {

void buildStartupScene(kb::Runtime& rt) {
    kb::Runtime::BuildScope scope(rt);
    auto& camera = rt.createObject("Camera").addComponent<kb::Camera>();
    camera.clear = kb::CameraClear::SolidColor;
    camera.background = kb::Color::rgb8(18, 24, 34);

    kb::GameObject& canvas = ui::canvas(rt, "StartupCanvas");
    kb::Transform& c = canvas.transform();
    ui::label(rt, c, "Title", ui::Place::at(ui::kCentre, {0, 60}, {900, 120}), "KERBSIDE", 96,
              kb::Color::rgb8(240, 180, 40))
        .bold = true;
    ui::label(rt, c, "Subtitle", ui::Place::at(ui::kCentre, {0, -30}, {900, 60}), "City bus company", 36);
    kb::GameObject& wheel = ui::icon(rt, c, "Wheel", ui::Place::at(ui::kCentre, {0, -150}, {96, 96}),
                                     kb::textures::Icon::SteeringWheel, kb::Color::rgb8(200, 208, 220));
    // Swings the wheel half a turn in 0.6 seconds and back again, repeating, so the card shows
    // movement while it waits.
    kb::Tween::rotateTo(wheel, {0, 0, 180}, 0.6, kb::Ease::InOutSine, kb::TweenLoop::PingPong);

    kb::GameObject& framework = rt.createObject("Framework");
    framework.addComponent<kerbside::FrameworkStartup>();
    auto& loader = framework.addComponent<kerbside::QENTStartLoading>();
    // The scene name is a string view, so an owning string is made for the field.
    loader.SceneToLoad = std::string(kerbside::scenes::MainMenu);
    loader.AnimationTime = 1.f;
}

void buildAsyncStartupScene(kb::Runtime& rt) {
    kb::Runtime::BuildScope scope(rt);
    auto& camera = rt.createObject("Camera").addComponent<kb::Camera>();
    camera.clear = kb::CameraClear::SolidColor;
    camera.background = kb::Color::rgb8(18, 24, 34);
    kb::GameObject& canvas = ui::canvas(rt, "StartupCanvas");
    kb::Transform& c = canvas.transform();
    ui::label(rt, c, "Title", ui::Place::at(ui::kCentre, {0, 60}, {900, 120}), "KERBSIDE", 96,
              kb::Color::rgb8(240, 180, 40))
        .bold = true;
    // The menu loads in the background behind a progress bar.
    kb::GameObject& bar = ui::panel(rt, c, "ProgressBar", ui::Place::at(ui::kCentre, {0, -80}, {520, 20}),
                                    kb::Color::rgb8(46, 160, 67));
    auto* image = bar.getComponent<kb::Image>();
    // A filled image is cut off at its fill amount, so the bar keeps its 520 width and shows
    // progress by how much is drawn. It starts at 0, which draws nothing.
    image->type = kb::ImageType::Filled;
    image->fillMethod = kb::FillMethod::Horizontal;
    image->setFillAmount(0.f);
    kb::Text& percent = ui::label(rt, c, "Percentage", ui::Place::at(ui::kCentre, {0, -130}, {200, 40}), "0", 30);

    kb::GameObject& framework = rt.createObject("Framework");
    framework.addComponent<kerbside::FrameworkStartup>();
    auto& loader = framework.addComponent<kerbside::ASyncSceneLoader>();
    // Bar and number are handed over as handles; both must exist before this point.
    loader.LoadingScaleImage = bar;
    loader.LoadingPercentage = percent;
    auto& start = framework.addComponent<kerbside::LoadCustomSceneOnStartWithSceneName>();
    start.SceneName = "MainMenu";
    // The starting component holds the scene name and the loader does the loading, so without this
    // link the name would not reach the progress bar's loader.
    start.Loader = loader;
}

}  // namespace content
