#pragma once
// The company profile on the main menu: the header (logo, avatar, company
// and owner names) on the menu panel, the profile panel with the company
// figures and the driver roster, and the editor with its name fields, logo
// and avatar pickers and the missing-name dialog.

#include <vector>

#include "menus/CompanyInfo.h"

namespace kb {
class Runtime;
class Transform;
}  // namespace kb

namespace kerbside {
class MainMenuSceneHandler;
class SoundController;
}  // namespace kerbside

namespace content {

/// canvas: the menu's canvas (the panels); menu: the main-menu panel (the header).
void buildCompanyProfile(kb::Runtime& rt, kb::Transform& canvas, kb::Transform& menu,
                         kerbside::MainMenuSceneHandler& handler, kerbside::SoundController& sounds,
                         const std::vector<kerbside::FleetBus>& fleet);

}  // namespace content
