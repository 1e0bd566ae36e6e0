#include "content/scenes/MainMenuScene.h"

#include <algorithm>
#include <string>

#include "app/CoinsDiamondsDisplayCount.h"
#include "app/FrameworkStartup.h"
#include "app/PreferenceKeys.h"
#include "content/hud/SaveNoticeBuilder.h"
#include "content/hud/UiKit.h"
#include "content/scenes/PlaceholderMenu.h"
#include "content/scenes/StateSelection.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content {

void buildMainMenuScene(kb::Runtime& rt, int levelCount, const std::vector<LevelData>& levels) {
    kb::Runtime::BuildScope scope(rt);
    // The menu's own sky, which its time-of-day and weather choosers set.
    kb::GameObject& sky = buildMenuSky(rt);

    // The framework's start-up step runs once per run, whichever scene the run begins in.
    rt.createObject("Framework").addComponent<kerbside::FrameworkStartup>();
    kb::GameObject& canvas = ui::canvas(rt, "MainMenuCanvas");
    kb::Transform& c = canvas.transform();
    auto& menu = canvas.addComponent<PlaceholderMenu>();

    ui::label(rt, c, "Title", ui::Place::at(ui::kTop, {0, -40}, {900, 100}), "KERBSIDE", 80,
              kb::Color::rgb8(240, 180, 40))
        .bold = true;
    kb::GameObject& coins = ui::panel(rt, c, "Coins", ui::Place::at(ui::kTopRight, {-20, -20}, {220, 56}),
                                      kb::Color(0, 0, 0, 0.5f));
    auto& display = coins.addComponent<kerbside::CoinsDiamondsDisplayCount>();
    display.CoinsCountDisplay = ui::label(rt, coins.transform(), "CoinsText", ui::Place::stretch(), "0", 30,
                                          kb::Color::rgb8(240, 180, 40));

    kb::Button& play = ui::button(rt, c, "PlayButton", ui::Place::at(ui::kCentre, {0, 150}, {320, 84}), "PLAY",
                                  kb::Color::rgb8(46, 160, 67));
    ui::onClick(play, menu, "Play");

    ui::label(rt, c, "LevelsTitle", ui::Place::at(ui::kCentre, {0, 70}, {600, 44}), "Levels", 32);
    const int unlocked = std::max(1, rt.store().getInt(kerbside::keys::UnlockedLevelsCount));
    const int perRow = 8;
    for (int i = 0; i < levelCount; ++i) {
        // Each row is centred on what it holds (the last row may be short).
        const int inRow = std::min(perRow, levelCount - (i / perRow) * perRow);
        const float x = -((inRow - 1) * 100.f) / 2 + (i % perRow) * 100.f;
        const float y = 10.f - (i / perRow) * 90.f;
        const bool open = i < unlocked;
        kb::Button& b = ui::button(rt, c, "Level" + std::to_string(i + 1), ui::Place::at(ui::kCentre, {x, y}, {84, 72}),
                                   std::to_string(i + 1),
                                   open ? kb::Color::rgb8(40, 120, 200) : kb::Color::rgb8(70, 74, 82));
        b.interactable = open;
        ui::onClick(b, menu, "PlayLevel", kb::Arg(i));
    }

    kb::Button& quit = ui::button(rt, c, "QuitButton", ui::Place::at(ui::kBottomRight, {-20, 20}, {160, 60}), "QUIT",
                                  kb::Color::rgb8(120, 40, 40));
    ui::onClick(quit, menu, "Quit");

    if (!levels.empty()) {
        kb::Button& routes = ui::button(rt, c, "RoutesButton", ui::Place::at(ui::kBottomLeft, {20, 20}, {300, 60}),
                                        "REGIONS & WEATHER", kb::Color::rgb8(40, 120, 200));
        ui::onClick(routes, menu, "OpenStates");
        buildStateSelection(rt, c, sky, levels);
    }

    buildSaveProblemNotice(rt, 470.f);  // below the level buttons; the menu writes progress too
}

}  // namespace content
