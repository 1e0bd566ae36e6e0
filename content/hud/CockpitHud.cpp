/*
 * Adds the cockpit controls to a driving HUD that is already built and gathers handles to them in
 * one CockpitHud. Each builder attaches a kerbside component to a button, the lever or a read-out
 * box and points its fields at the images, texts and objects it works with. Where there is
 * something to press or drag, its event is bound to one of the component's operations by name. The
 * builders do not depend on one another's results; each fills its own fields of the returned
 * struct.
 */
#include "content/hud/CockpitHud.h"

#include <string>

#include "content/hud/FaceSprites.h"
#include "content/hud/GameplayHud.h"
#include "content/hud/HudPalette.h"
#include "content/hud/UiKit.h"
#include "level/EngineStart.h"
#include "level/GearSettings.h"
#include "level/InfoDisplay.h"
#include "level/OrbitView.h"
#include "passengers/MoodSwings.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content {

namespace {

using ui::Place;

const kb::Color kInk = kb::Color::rgb8(20, 24, 30);

/// A read-out panel: a caption and a face picture; returns the face image.
kb::Image& facePanel(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const std::string& caption,
                     const Place& place) {
    kb::GameObject& box = ui::panel(rt, parent, name, place, hud::kPanel);
    ui::label(rt, box.transform(), "Caption", Place::at(ui::kTop, {0, -4}, {place.size.x, 24}), caption, 18);
    kb::GameObject& face = ui::panel(rt, box.transform(), "Feelings", Place::at(ui::kBottom, {0, 8}, {64, 64}), kb::Color::white());
    auto& image = *face.getComponent<kb::Image>();
    // Just the starting picture; buildReadOuts gives the owning component the sprites of all three
    // moods.
    image.sprite = faceSprites().happy;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

void buildEngineButton(kb::Runtime& rt, GameplayHud& hud, kb::GameObject& carControls, CockpitHud& out) {
    // The HUD must already hold its engine button, with an Image and a Button on it, since these
    // are used without a check. The caption alone may be absent, and then engine.text is not
    // assigned.
    kb::GameObject& button = *hud.EngineStartButton;
    auto& engine = button.addComponent<kerbside::EngineStart>();
    engine.img = button.getComponent<kb::Image>();
    // Colour and caption are set here so that the button has its stopped look from the first
    // frame.
    engine.img->color = kerbside::EngineStart::kStopped;
    if (kb::Transform* caption = button.transform().find("Caption")) {
        auto* text = caption->gameObject().getComponent<kb::Text>();
        text->text = "START";
        text->color = kInk;
        text->bold = true;
        engine.text = text;
    }
    engine.CarControls = carControls;
    ui::onClick(*button.getComponent<kb::Button>(), engine, "ButtonClick");
    out.engineStart = engine;

    // The turn-indicator lamp and its switch, above the engine button.
    kb::Transform& controls = hud.GameplayCanvas->transform();
    kb::Button& blinker = ui::button(rt, controls, "IndicatorButton", Place::at(ui::kBottomRight, {-20, 160}, {130, 50}),
                                     "", hud::kPanel);
    kb::GameObject& lamp = ui::panel(rt, blinker.transform(), "IndicatorLamp", Place::at(ui::kLeft, {10, 0}, {30, 30}),
                                     kerbside::EngineStart::kLampOff);
    // The lamp takes no raycasts, so a press on it reaches the button it lies on.
    lamp.getComponent<kb::Image>()->raycastTarget = false;
    ui::label(rt, blinker.transform(), "Caption", Place::at(ui::kRight, {-8, 0}, {80, 40}), "BLINK", 18);
    engine.indicator = lamp.getComponent<kb::Image>();
    ui::onClick(blinker, engine, "IndicatorClick");
    out.indicatorButton = blinker;
}

void buildGearLetters(kb::Runtime& rt, kb::Scrollbar& lever, CockpitHud& out) {
    // One big letter above the lever for the position it is in.
    kb::Transform& track = lever.transform();
    auto& gear = lever.gameObject().addComponent<kerbside::GearSettings>();
    kb::GameObject& shown = ui::panel(rt, track, "GearShown", Place::at(ui::kTop, {0, 56}, {64, 48}), hud::kPanel);
    shown.getComponent<kb::Image>()->raycastTarget = false;
    const kb::Color colours[] = {kb::Color::rgb8(90, 220, 90), kb::Color::rgb8(240, 180, 40), kb::Color::rgb8(240, 90, 80)};
    const char* letters[] = {"D", "P", "R"};
    // Pointers to the component's own handles, in the same order as the letters and colours, so
    // that one index picks all three: i = 2 gives the letter R, the third colour and gear.R.
    // Reordering one array alone would show the wrong letter for a position.
    kb::Handle<kb::GameObject>* slots[] = {&gear.D, &gear.P, &gear.R};
    for (int i = 0; i < 3; ++i) {
        kb::Text& t = ui::label(rt, shown.transform(), std::string("Gear") + letters[i], Place::stretch(), letters[i], 36, colours[i]);
        t.bold = true;
        // The three labels fill the same box, so they would overprint each other if more than one
        // were active.
        t.gameObject().setActive(i == 0);  // the lever starts in D
        *slots[i] = t.gameObject();
    }
    lever.onValueChanged.bind(gear, "OnValueChanged");
    out.gearSettings = gear;
}

void buildReadOuts(kb::Runtime& rt, GameplayHud& hud, CockpitHud& out) {
    kb::Transform& controls = hud.GameplayCanvas->transform();
    const FaceSprites& faces = faceSprites();

    // Below the route read-outs (NavigationHud), above the steering buttons.
    kb::GameObject& meters = ui::rect(rt, controls, "PassengerReadOuts", Place::at(ui::kTopLeft, {16, -236}, {200, 104}));
    auto& mood = meters.addComponent<kerbside::MoodSwings>();
    mood.Feelings = facePanel(rt, meters.transform(), "MoodMeter", "MOOD", Place::at(ui::kLeft, {0, 0}, {96, 104}));
    mood.Happy = faces.happy;
    mood.Sad = faces.sad;
    mood.Angry = faces.angry;
    // This is the box around both read-outs, not the mood panel alone, so the comfort meter built
    // below is inside it too.
    mood.Happiness = meters;
    out.mood = mood;

    // The two panels are 96 and 100 wide and sit at opposite edges of the 200 wide box, which
    // leaves a gap of 4 between them.
    kb::Image& comfortFace = facePanel(rt, meters.transform(), "ComfortMeter", "COMFORT", Place::at(ui::kRight, {0, 0}, {100, 104}));
    // facePanel returns the inner face image, so the step up to its parent finds the captioned
    // panel, and the component goes there rather than on the face.
    auto& comfort = comfortFace.gameObject().transform().parent()->gameObject().addComponent<kerbside::InfoDisplay>();
    comfort.Feelings = comfortFace;
    comfort.Happy = faces.happy;
    comfort.Sad = faces.sad;
    comfort.Angry = faces.angry;
    // A child of the face, so hiding the face hides this label as well.
    kb::Text& pop = ui::label(rt, comfortFace.transform(), "XpAnim", Place::at(ui::kRight, {44, 0}, {60, 30}), "+ 0", 22,
                              kb::Color::rgb8(90, 220, 90));
    comfort.XpAnim = pop.gameObject();
    out.comfort = comfort;
}

void buildLookButton(kb::Runtime& rt, GameplayHud& hud, kb::GameObject& orbitCamera, kb::Camera& drivingCamera,
                     CockpitHud& out) {
    kb::Transform& controls = hud.GameplayCanvas->transform();
    kb::Button& look = ui::button(rt, controls, "LookButton", Place::at(ui::kRight, {-16, 244}, {130, 64}), "LOOK", hud::kPanel);
    auto& view = look.gameObject().addComponent<kerbside::OrbitView>();
    // Both cameras belong to the caller and are only passed on here.
    view.orbitCamera = orbitCamera;
    view.drivingCamera = drivingCamera;
    ui::onClick(look, view, "Toggle");
    out.lookButton = look;
    out.orbitView = view;
}

}  // namespace

CockpitHud buildCockpitHud(kb::Runtime& rt, GameplayHud& hud, kb::GameObject& carControls, kb::Scrollbar& lever,
                           kb::GameObject& orbitCamera, kb::Camera& drivingCamera) {
    CockpitHud out;
    buildEngineButton(rt, hud, carControls, out);
    buildGearLetters(rt, lever, out);
    buildReadOuts(rt, hud, out);
    buildLookButton(rt, hud, orbitCamera, drivingCamera, out);
    return out;
}

}  // namespace content
