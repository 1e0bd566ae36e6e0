/*
 * Builds two driving aids and leaves their running to components. The read-out is a panel of four
 * text rows handed to a NavigationController on that same panel. The pickup pointer is three thin
 * boxes under one object that carries a Tester, so turning that object turns the whole arrow.
 */
#include "content/hud/NavigationHud.h"

#include <memory>

#include "content/hud/UiKit.h"
#include "level/GameplayController.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Text.h"
#include "world/NavigationController.h"
#include "world/Tester.h"

namespace content {

void buildNavigationHud(kb::Runtime& rt, kb::Transform& drivingControls, kerbside::GameplayController& controller) {
    using ui::Place;
    kb::GameObject& panel = ui::panel(rt, drivingControls, "Navigation", Place::at(ui::kTopLeft, {16, -90}, {230, 136}),
                                      kb::Color(0.08f, 0.1f, 0.14f, 0.75f));
    // Rows are 30 high and 32 apart, so row 3 starts 102 below the panel's top and ends at 132,
    // just inside its 136. A fifth row needs a taller panel.
    auto line = [&](const char* name, int row, const char* text, int size, kb::Color color) -> kb::Text& {
        kb::Text& t = ui::label(rt, panel.transform(), name, Place::at(ui::kTopLeft, {12, -6.f - 32.f * row}, {206, 30}),
                                text, size, color);
        t.alignment = kb::TextAnchor::MiddleLeft;
        return t;
    };
    auto& nav = panel.addComponent<kerbside::NavigationController>();
    nav.gpController = controller;
    nav.SystemDate = line("SystemDate", 0, "", 24, kb::Color::white());
    nav.ETA_Text = line("ETA_Text", 1, "", 22, kb::Color::rgb8(170, 210, 255));
    nav.distanceText = line("distanceText", 2, "", 24, kb::Color::rgb8(240, 180, 40));
    nav.speedText = line("speedText", 3, "", 24, kb::Color::white());
}

kb::GameObject& buildPickupPointer(kb::Runtime& rt, kb::Transform& cameraRig) {
    kb::GameObject& pointer = rt.createObject("PickupPointer", &cameraRig);
    // The position is in the rig's space, so the pointer keeps its place ahead of the camera as
    // the rig moves.
    pointer.transform().setLocalPosition({0, 1.9f, 7.f});
    pointer.addComponent<kerbside::Tester>();
    // One unlit material serves all three pieces, so the arrow keeps the same green whatever the
    // scene's light.
    auto paint = std::make_shared<kb::Material>("Pointer", kb::Color::rgb8(90, 230, 120));
    paint->shading = kb::ShadingMode::Unlit;
    auto piece = [&](const char* name, const kb::Vec3& at, float yaw, const kb::Vec3& size) {
        kb::GameObject& p = rt.createObject(name, &pointer.transform());
        p.transform().setLocalPosition(at);
        p.transform().setLocalEulerAngles({0, yaw, 0});
        p.addComponent<kb::MeshRenderer>(kb::primitives::box(size), paint);
    };
    // A chevron on a shaft, pointing along the object's forward.
    piece("Shaft", {0, 0, -0.15f}, 0, {0.09f, 0.05f, 0.6f});
    // The two halves lean inwards by 40 degrees. Each is 0.42 long, so their front ends meet near
    // x 0 at about z 0.36, ahead of the shaft's end at 0.15.
    piece("HeadLeft", {-0.12f, 0, 0.2f}, 40, {0.08f, 0.05f, 0.42f});
    piece("HeadRight", {0.12f, 0, 0.2f}, -40, {0.08f, 0.05f, 0.42f});
    return pointer;
}

}  // namespace content
