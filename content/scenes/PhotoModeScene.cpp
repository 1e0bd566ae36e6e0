/*
 * Builds a free-camera view of the city for taking pictures. A sun and the city go in first, then
 * a camera object that carries both the lens and the screenshot tool, so the tool moves the very
 * camera it shoots with. The canvas on top shows the stored level and a strip of key hints.
 */
#include "content/scenes/PhotoModeScene.h"

#include "app/ScreenShotScript.h"
#include "content/hud/UiKit.h"
#include "content/world/CityBuilder.h"
#include "menus/RefreshLevelNoOnStart.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {

void buildPhotoModeScene(kb::Runtime& rt, const CityMap& city) {
    kb::Runtime::BuildScope scope(rt);
    kb::GameObject& sun = rt.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    auto& light = sun.addComponent<kb::Light>();
    light.type = kb::LightType::Directional;
    light.intensity = 1.1f;
    buildCity(rt, city);

    kb::GameObject& cam = rt.createObject("PhotoCamera");
    cam.transform().setPosition({0, 25, -60});
    cam.transform().setEulerAngles({20, 0, 0});
    auto& camera = cam.addComponent<kb::Camera>();
    // Reaches 1500 units out, so distant streets stay in view when the camera flies away from its
    // start 60 units behind the origin.
    camera.farClip = 1500.f;
    auto& tool = cam.addComponent<kerbside::ScreenShotScript>();
    tool.AllowMovement = true;
    tool.axes = kerbside::RotationAxes::MouseXAndY;
    // Mirrors the camera's 20 degree pitch above with the sign flipped; change the two together.
    tool.rotationY = -20.f;
    tool.resolutionX = 1;

    kb::GameObject& canvas = ui::canvas(rt, "PhotoModeCanvas");
    // The stored level as the store holds it (an index: the first level is 0).
    kb::Text& level = ui::label(rt, canvas.transform(), "StoredLevel", ui::Place::at(ui::kTopLeft, {16, -12}, {420, 36}), "", 22);
    level.alignment = kb::TextAnchor::MiddleLeft;
    level.gameObject().addComponent<kerbside::RefreshLevelNoOnStart>().LevelPrefix = "SelectedLevel ";
    kb::GameObject& strip = ui::panel(rt, canvas.transform(), "HelpStrip", ui::Place::at(ui::kBottom, {0, 12}, {1080, 44}),
                                      kb::Color(0, 0, 0, 0.6f));
    // The strip is a hint and nothing to click, so it is taken out of pointer hits.
    strip.getComponent<kb::Image>()->raycastTarget = false;
    ui::label(rt, strip.transform(), "Help", ui::Place::stretch(),
              "W/S/A/D fly, mouse looks, wheel zooms.  F photo, I/O record, P pause.  Pictures go to the data folder.", 20);
}

}  // namespace content
