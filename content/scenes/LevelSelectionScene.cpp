/*
 * Builds the level menu: a plain-coloured camera, one canvas, a grid of level tiles and the
 * buttons along the bottom. The LevelSelection component on the canvas is the centre: tiles send
 * it their zero-based index, the caption refers to it, and PLAY, BACK, STORE and PRODUCTS call its
 * operations. Each tile carries a LevelSelectionButton for the padlock and a LevelTileLook for the
 * stars, and both refer to the same lock object.
 */
#include "content/scenes/LevelSelectionScene.h"

#include <string>

#include "app/FirstTimeSceneLoad.h"
#include "app/QENTApplication.h"
#include "app/SelectionScreenBackHandler.h"
#include "content/hud/LevelTileLook.h"
#include "content/hud/MenuArt.h"
#include "content/hud/MenuWidgets.h"
#include "content/hud/SelectedLevelCaption.h"
#include "menus/LevelSelection.h"
#include "menus/LevelSelectionButton.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content {

using ui::Place;

// levelCount is only passed on as PlayableLevels; the number of tiles is fixed by kLevelButtons,
// whatever the count.
void buildLevelSelectionScene(kb::Runtime& rt, int levelCount) {
    kb::Runtime::BuildScope scope(rt);
    auto& camera = rt.createObject("Camera").addComponent<kb::Camera>();
    camera.clear = kb::CameraClear::SolidColor;
    camera.background = kb::Color::rgb8(24, 34, 50);

    kb::GameObject& canvas = ui::canvas(rt, "LevelSelectionCanvas");
    kb::Transform& c = canvas.transform();
    auto& selection = canvas.addComponent<kerbside::LevelSelection>();
    selection.PlayableLevels = levelCount;
    // The back handler gets its target scene here, while the BACK button below goes through
    // LevelSelection, so a change of destination concerns both.
    canvas.addComponent<kerbside::SelectionScreenBackHandler>().MainMenuSceneName = std::string(kerbside::scenes::MainMenu);

    ui::label(rt, c, "Title", Place::at(ui::kTop, {0, -24}, {900, 80}), "SELECT A LEVEL", 56, ui::kMenuGold).bold = true;

    kb::GameObject& grid = ui::rect(rt, c, "LevelButtons", Place::at(ui::kCentre, {0, 30}, {900, 420}));
    for (int i = 0; i < kerbside::LevelSelection::kLevelButtons; ++i) {
        // Five tiles to a row, centred on the grid. For i = 7, 7 % 5 - 2 = 0 gives x = 0, and the
        // integer division 7 / 5 = 1 gives y = 0, the middle of the second row. The height of 420
        // holds three rows; a fourth would be centred at -280, outside it.
        const float x = (i % 5 - 2) * 170.f;
        const float y = 140.f - (i / 5) * 140.f;
        kb::Button& b = ui::button(rt, grid.transform(), "Level" + std::to_string(i + 1), Place::at(ui::kCentre, {x, y}, {150, 120}),
                                   "", ui::kMenuBlue);
        kb::Transform& t = b.transform();
        kb::Text& number = ui::label(rt, t, "Number", Place::at(ui::kTop, {0, -8}, {140, 56}), std::to_string(i + 1), 44);
        number.bold = true;
        kb::GameObject& lock = ui::picture(rt, t, "Lock", Place::at(ui::kBottom, {0, 10}, {44, 44}), art::padlockShut());
        auto& button = b.gameObject().addComponent<kerbside::LevelSelectionButton>();
        button.Lock = lock;
        button.LockSprite = art::padlockShut();
        button.UnlockSprite = art::padlockOpen();
        // A completed level shows its best stars where the padlock was.
        auto& look = b.gameObject().addComponent<LevelTileLook>();
        // Zero-based, like the click argument below; only the printed number and the object names
        // add one.
        look.Level = i;
        look.Tile = button;
        look.Face = b.gameObject().getComponent<kb::Image>();
        look.Number = number;
        look.Lock = lock;
        look.OpenColor = ui::kMenuBlue;
        kb::GameObject& row = ui::rect(rt, t, "Stars", Place::at(ui::kBottom, {0, 8}, {120, 40}));
        // The slots are centred at -40, 0 and 40. Each gets a faint outline first and a gold star
        // at the same place after it, so hiding a gold star leaves its outline. Only the gold ones
        // go into look.Stars.
        for (int s = 0; s < 3; ++s) {
            const Place slot = Place::at(ui::kCentre, {-40.f + 40.f * s, 0}, {36, 36});
            ui::icon(rt, row.transform(), "StarSlot" + std::to_string(s), slot, kb::textures::Icon::StarOutline,
                     kb::Color(1, 1, 1, 0.45f));
            look.Stars.push_back(ui::icon(rt, row.transform(), "Star" + std::to_string(s), slot, kb::textures::Icon::Star, ui::kMenuGold));
        }
        // Hidden at first because the row shares the bottom of the tile with the padlock.
        row.setActive(false);
        look.StarRow = row;
        ui::onClick(b, selection, "LevelDidSelected", kb::Arg(i));
        // Appended in loop order, so the position in LevelButtons equals the index the tile sends
        // on a click.
        selection.LevelButtons.push_back(b.gameObject());
    }

    kb::Text& chosen = ui::label(rt, c, "SelectedLevel", Place::at(ui::kBottom, {0, 110}, {600, 40}), "", 28);
    auto& caption = chosen.gameObject().addComponent<SelectedLevelCaption>();
    caption.selection = selection;
    caption.label = chosen;

    kb::Button& play = ui::button(rt, c, "PlayButton", Place::at(ui::kBottomRight, {-20, 20}, {220, 72}), "PLAY", ui::kMenuGreen);
    ui::onClick(play, selection, "NextButtonPressed");
    // Despite the field's name, this is the PLAY button, not a level tile.
    selection.SelectedButton = play.gameObject();
    kb::Button& back = ui::button(rt, c, "BackButton", Place::at(ui::kBottomLeft, {20, 20}, {160, 64}), "BACK", ui::kMenuGrey);
    ui::onClick(back, selection, "BackButtonPress");

    kb::Button& store = ui::button(rt, c, "StoreButton", Place::at(ui::kBottomLeft, {200, 20}, {160, 64}), "STORE", ui::kMenuGrey);
    ui::onClick(store, selection, "StoreButtonPressed");
    // The button shows only if the runtime knows a scene by that name. This is decided once,
    // during the build; PRODUCTS follows the same rule.
    store.gameObject().setActive(rt.scenes().canonicalName(kerbside::scenes::Store).has_value());
    kb::Button& products = ui::button(rt, c, "ProductsButton", Place::at(ui::kBottomLeft, {380, 20}, {180, 64}), "PRODUCTS", ui::kMenuGrey);
    ui::onClick(products, selection, "ProductsPurchaseButtonPressed");
    products.gameObject().setActive(rt.scenes().canonicalName(kerbside::scenes::ProductPurchase).has_value());

    kb::Text& hint = ui::label(rt, c, "FirstVisitHint", Place::at(ui::kTop, {0, -92}, {900, 36}),
                               "Pick an open level, then press PLAY. Finish a level to open the next.", 24,
                               kb::Color(1, 1, 1, 0.8f));
    // The hint is handed over as OnLoad, leaving its visibility to FirstTimeSceneLoad; nothing
    // here hides it.
    canvas.addComponent<kerbside::FirstTimeSceneLoad>().OnLoad = hint.gameObject();
    ui::navigable(canvas);
}

}  // namespace content
