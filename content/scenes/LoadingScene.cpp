/*
 * Builds the loading screen and the object that drives it. The widgets come first: a dark screen
 * with wheel, fleet pictures, progress bar, percentage and tips, then a black panel over them. The
 * loader is added last because it takes handles to the two faders, the bar, the strip and the
 * number, which must already exist. LoadCustomSceneOnStart then receives that loader. The fading
 * parts are set up through fader, which pairs a canvas group with the component that fades it.
 */
#include "content/scenes/LoadingScene.h"

#include "app/ASyncSceneLoader.h"
#include "app/CanvasFade.h"
#include "app/LoadCustomSceneOnStart.h"
#include "app/LoadingAnimationSelector.h"
#include "app/RandomHelp.h"
#include "app/RandomObjectEnabler.h"
#include "content/hud/FleetPicture.h"
#include "content/hud/UiKit.h"
#include "platform/animation/Tween.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid for callers that keep it.
const std::vector<std::string>& loadingTips() {
    static const std::vector<std::string> tips = {
        "Stop inside the bay with all four corner markers touched, then put the lever in P.",
        "Every knock costs passenger satisfaction: take the corners gently.",
        "Keep an eye on the fuel gauge and fill up at a petrol pump.",
        "Leaving the road fails the level: stay off the grass.",
        "Switch to the cockpit view with the camera button.",
        "Stuck? The reset button lifts a stopped bus back onto the road.",
        "Turn the wipers on when it rains.",
    };
    return tips;
}

namespace {

using ui::Place;

// Gives the object a canvas group at the starting alpha and a fade component working on that
// group. Callers can fetch the group from the object afterwards, as the black panel below does.
kerbside::CanvasFade& fader(kb::GameObject& go, float alpha) {
    auto& group = go.addComponent<kb::CanvasGroup>();
    group.setAlpha(alpha);
    auto& fade = go.addComponent<kerbside::CanvasFade>();
    fade.Canvas_Group = group;
    return fade;
}

}  // namespace

void buildLoadingScene(kb::Runtime& rt) {
    // The scope must be a named variable so that it lasts until the function returns; an unnamed
    // temporary would end on this line.
    kb::Runtime::BuildScope scope(rt);
    auto& camera = rt.createObject("Camera").addComponent<kb::Camera>();
    camera.clear = kb::CameraClear::SolidColor;
    camera.background = kb::Color::black();

    kb::GameObject& canvas = ui::canvas(rt, "LoadingCanvas");
    kb::Transform& c = canvas.transform();

    kb::GameObject& screen = ui::panel(rt, c, "LoadingScreen", Place::stretch(), kb::Color::rgb8(18, 24, 34));
    // The screen starts fully transparent and the black panel fully opaque, so the scene opens on
    // black.
    auto& screenFade = fader(screen, 0.f);
    kb::Transform& s = screen.transform();
    ui::label(rt, s, "Title", Place::at(ui::kTop, {0, -60}, {800, 90}), "KERBSIDE", 72, kb::Color::rgb8(240, 180, 40))
        .bold = true;

    // The animated icon: one finalised candidate.
    kb::GameObject& icons = ui::rect(rt, s, "LoadingAnimation", Place::at(ui::kCentre, {0, 120}, {140, 140}));
    auto& selector = icons.addComponent<kerbside::LoadingAnimationSelector>();
    // The wheel below is the single tagged candidate, so 0 is its index. A further candidate needs
    // the same tag and a new choice here.
    selector.LoadedAnimationIndex = 0;
    kb::GameObject& wheel = ui::icon(rt, icons.transform(), "SteeringWheel", Place::stretch(),
                                     kb::textures::Icon::SteeringWheel, kb::Color::rgb8(200, 208, 220));
    wheel.setTag(kerbside::LoadingAnimationSelector::kCandidateTag);
    // Swings 120 degrees one way in 0.7 seconds and back again, without end, so the wheel keeps
    // moving however long loading takes.
    kb::Tween::rotateTo(wheel, {0, 0, 120}, 0.7, kb::Ease::InOutSine, kb::TweenLoop::PingPong);

    // Pictures of the fleet, one at a time, between the wheel and the progress bar.
    kb::GameObject& fleet = ui::rect(rt, s, "FleetPictures", Place::at(ui::kCentre, {0, -46}, {330, 130}));
    auto& fleetFade = fader(fleet, 1.f);
    auto& enabler = fleet.addComponent<kerbside::RandomObjectEnabler>();
    enabler.Fade = fleetFade;
    // Paints and names are matched by position, and the loop's limit of 3 must follow when an
    // entry is added to both. All the pictures share one place, since they are shown one at a
    // time.
    const kb::Color paints[] = {kb::Color::rgb8(232, 185, 35), kb::Color::rgb8(200, 16, 46), kb::Color::rgb8(46, 139, 87)};
    const char* names[] = {"City Shuttle", "Metro Liner", "Green Hybrid"};
    for (int i = 0; i < 3; ++i)
        enabler.Objects.push_back(fleetPicture(rt, fleet.transform(), names[i], Place::at(ui::kCentre, {0, 0}, {330, 130}), paints[i], names[i]));

    // Progress: bar, mask strip and the whole-number percentage.
    ui::panel(rt, s, "ProgressTrack", Place::at(ui::kBottom, {0, 150}, {640, 24}), kb::Color(1, 1, 1, 0.15f));
    kb::GameObject& bar = ui::panel(rt, s, "ProgressBar", Place::at(ui::kBottom, {0, 150}, {640, 24}),
                                    kb::Color::rgb8(46, 160, 67));
    auto* barImage = bar.getComponent<kb::Image>();
    // A filled image is drawn up to its fill amount, so the bar keeps its 640 width and starts
    // empty at 0.
    barImage->type = kb::ImageType::Filled;
    barImage->fillMethod = kb::FillMethod::Horizontal;
    barImage->setFillAmount(0.f);
    kb::GameObject& mask = ui::panel(rt, s, "LoadingTextMask", Place::at(ui::kBottom, {0, 186}, {640, 4}),
                                     kb::Color::rgb8(240, 180, 40));
    // Zero width to start with; height and depth stay at 1, so the strip can grow by its x scale
    // alone.
    mask.transform().setLocalScale({0.f, 1.f, 1.f});
    // The number ends just left of the centre line, the sign starts just right of it.
    kb::Text& percent = ui::label(rt, s, "Percentage", Place::at(ui::kBottom, {-64, 196}, {120, 44}), "0", 34);
    percent.alignment = kb::TextAnchor::MiddleRight;
    ui::label(rt, s, "PercentSign", Place::at(ui::kBottom, {20, 196}, {40, 44}), "%", 34).alignment =
        kb::TextAnchor::MiddleLeft;

    // Rotating tips.
    kb::GameObject& help = ui::rect(rt, s, "HelpText", Place::at(ui::kBottom, {0, 70}, {1100, 60}));
    auto& helpText = help.addComponent<kb::Text>();
    helpText.fontSize = 28;
    auto& helpFade = fader(help, 1.f);
    auto& tips = help.addComponent<kerbside::RandomHelp>();
    // The component gets its own copy of the tips if its field is a plain vector, so edit
    // loadingTips to change the wording.
    tips.texts = loadingTips();
    tips.Display = helpText;
    tips.Fade = helpFade;

    // Created after the loading screen on the same canvas, so that it covers it.
    kb::GameObject& black = ui::panel(rt, c, "BlackGui", Place::stretch(), kb::Color::black());
    black.getComponent<kb::Image>()->raycastTarget = false;
    auto& blackFade = fader(black, 1.f);
    // The panel spans the whole canvas and would otherwise take clicks even when faded out. The
    // group read here is the one fader has just added.
    black.getComponent<kb::CanvasGroup>()->blocksRaycasts = false;

    kb::GameObject& driver = rt.createObject("SceneLoader");
    auto& loader = driver.addComponent<kerbside::ASyncSceneLoader>();
    loader.BlackGui = blackFade;
    loader.LoadingScreen = screenFade;
    loader.LoadingScaleImage = bar;
    loader.LoadingTextMaskImage = mask;
    loader.LoadingPercentage = percent;
    driver.addComponent<kerbside::LoadCustomSceneOnStart>().Loader = loader;
}

}  // namespace content
