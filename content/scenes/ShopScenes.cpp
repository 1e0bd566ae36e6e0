/*
 * Builds the two shop screens and the product cell they rely on. Both screens share a plain
 * backdrop camera, the balances box and the text on earning coins. The store screen is fixed text,
 * while the product screen gives its purchase handler a parent row, a template name and a product
 * list to make cells from. The cell template therefore has to be registered before that handler
 * asks for it.
 */
#include "content/scenes/ShopScenes.h"

#include <string>

#include "app/BackHandler.h"
#include "app/CoinsDiamondsDisplayCount.h"
#include "app/SceneNames.h"
#include "content/hud/MenuWidgets.h"
#include "content/hud/RowLayout.h"
#include "content/hud/ShopArt.h"
#include "menus/ProductSceneHandler.h"
#include "menus/ProductUI.h"
#include "menus/ProductsPurchaseHandler.h"
#include "menus/StoreSceneHandler.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content {

namespace {

using ui::Place;

const kb::Color kCoinGold = kb::Color::rgb8(250, 200, 60);
const kb::Color kDiamondBlue = kb::Color::rgb8(110, 210, 255);
/// What the shop is paid with, said plainly on both screens.
const char* kHowToEarn =
    "Everything here is paid for with coins and diamonds you earn by driving:\n"
    "level rewards, daily rewards, gift cards and the free gift timer. Nothing costs money.";

// The shops have no 3D world, so the camera just clears the screen to one dark colour behind the
// canvas.
kb::Camera& backdrop(kb::Runtime& rt) {
    auto& camera = rt.createObject("Camera").addComponent<kb::Camera>();
    camera.clear = kb::CameraClear::SolidColor;
    camera.background = kb::Color::rgb8(24, 34, 50);
    return camera;
}

/// Coin and diamond balances in the top right corner.
void balances(kb::Runtime& rt, kb::Transform& c) {
    kb::GameObject& box = ui::panel(rt, c, "Balances", Place::at(ui::kTopRight, {-20, -20}, {330, 56}), kb::Color(0, 0, 0, 0.5f));
    kb::Transform& b = box.transform();
    // The 330 wide box is split in two: the coin icon starts at 10 with its number from 52 to 167,
    // the diamond icon at 175 with its number from 217 to 322.
    ui::picture(rt, b, "CoinIcon", Place::at(ui::kLeft, {10, 0}, {36, 36}), art::coin(), kCoinGold);
    ui::picture(rt, b, "DiamondIcon", Place::at(ui::kLeft, {175, 0}, {36, 36}), art::diamond(), kDiamondBlue);
    // The zeros below are starting text; this component gets both labels through its two handles,
    // so a label left unassigned would be out of its reach.
    auto& display = box.addComponent<kerbside::CoinsDiamondsDisplayCount>();
    kb::Text& coins = ui::label(rt, b, "CoinsText", Place::at(ui::kLeft, {52, 0}, {115, 50}), "0", 28, kCoinGold);
    coins.alignment = kb::TextAnchor::MiddleLeft;
    kb::Text& diamonds = ui::label(rt, b, "DiamondsText", Place::at(ui::kLeft, {217, 0}, {105, 50}), "0", 28, kDiamondBlue);
    diamonds.alignment = kb::TextAnchor::MiddleLeft;
    display.CoinsCountDisplay = coins;
    display.DiamondsCountDisplay = diamonds;
}

// Builds one blank cell and wires its parts into ProductUI. It knows nothing about a particular
// product: name, amount and prices start empty, and the cell has no parent until its user places
// it.
kb::GameObject& productCell(kb::Runtime& rt) {
    kb::GameObject& cell = rt.createObject("ProductCell");
    auto& rect = cell.addComponent<kb::RectTransform>();
    // The same 270 by 410 is used as cell width and row height in buildProductPurchaseScene;
    // change both places together.
    rect.sizeDelta = {270, 410};
    auto& image = cell.addComponent<kb::Image>();
    image.color = ui::kMenuPanel;
    kb::Transform& t = cell.transform();
    auto& ui = cell.addComponent<kerbside::ProductUI>();

    ui.Name = ui::label(rt, t, "Name", Place::at(ui::kTop, {0, -12}, {254, 40}), "", 24);
    ui.Name->bold = true;
    kb::GameObject& icon = ui::picture(rt, t, "Icon", Place::at(ui::kTop, {0, -58}, {88, 88}), nullptr, ui::kMenuGold);
    ui.Icon = *icon.getComponent<kb::Image>();
    // Makes the dim text on the left of a row. The y passed in has to equal the y of the value
    // label on the right, or the two no longer line up.
    auto caption = [&](const char* name, float y, const char* text) {
        ui::label(rt, t, name, Place::at(ui::kTopLeft, {16, y}, {160, 30}), text, 20, kb::Color(1, 1, 1, 0.6f)).alignment =
            kb::TextAnchor::MiddleLeft;
    };
    caption("AmmountCaption", -156, "per purchase");
    ui.Ammount = ui::label(rt, t, "Ammount", Place::at(ui::kTopRight, {-16, -156}, {90, 30}), "", 22);
    ui.Ammount->alignment = kb::TextAnchor::MiddleRight;
    caption("OwnedCaption", -186, "you own");
    ui.ConsumablePurchasedCount = ui::label(rt, t, "Owned", Place::at(ui::kTopRight, {-16, -186}, {90, 30}), "0", 22);
    ui.ConsumablePurchasedCount->alignment = kb::TextAnchor::MiddleRight;
    // Sits on the same spot as the owned count above, so showing both at once would draw one over
    // the other.
    kb::GameObject& locked = ui::picture(rt, t, "NotOwned", Place::at(ui::kTopRight, {-16, -186}, {28, 28}),
                                         art::badge(), kb::Color(1, 1, 1, 0.35f));
    ui.NonConsumableLockedImage = locked;
    kb::GameObject& owned = ui::rect(rt, t, "OwnedMark", Place::at(ui::kBottom, {0, 60}, {240, 56}));
    ui::picture(rt, owned.transform(), "Tick", Place::at(ui::kLeft, {20, 0}, {44, 44}), art::tick(), ui::kMenuGreen);
    ui::label(rt, owned.transform(), "Caption", Place::at(ui::kLeft, {70, 0}, {160, 44}), "OWNED", 30, ui::kMenuGreen).bold = true;
    ui.NonConsumablePurchasedImage = owned;
    // The mark spans 60 to 116 above the cell's bottom edge and so runs across both buy buttons
    // (16 to 68 and 76 to 128). It starts hidden to leave them visible.
    owned.setActive(false);
    ui.DebugStat = ui::label(rt, t, "Status", Place::at(ui::kTop, {0, -212}, {250, 46}), "", 17, kb::Color(1, 1, 1, 0.5f));

    // The button's own caption stays empty because the price is a separate label, which leaves
    // room for the coin picture on the left. The diamond button below is laid out the same way.
    kb::Button& coins = ui::button(rt, t, "CoinButton", Place::at(ui::kBottom, {0, 76}, {240, 52}), "", kb::Color::rgb8(150, 110, 20));
    ui::picture(rt, coins.transform(), "Coin", Place::at(ui::kLeft, {14, 0}, {32, 32}), art::coin(), kCoinGold);
    ui.PriceInCoins = ui::label(rt, coins.transform(), "Price", Place::at(ui::kLeft, {54, 0}, {170, 48}), "", 28);
    ui.CoinPurchaseButton = coins;
    kb::Button& diamonds = ui::button(rt, t, "DiamondButton", Place::at(ui::kBottom, {0, 16}, {240, 52}), "", kb::Color::rgb8(30, 100, 150));
    ui::picture(rt, diamonds.transform(), "Diamond", Place::at(ui::kLeft, {14, 0}, {32, 32}), art::diamond(), kDiamondBlue);
    ui.PriceInDiamonds = ui::label(rt, diamonds.transform(), "Price", Place::at(ui::kLeft, {54, 0}, {170, 48}), "", 28);
    ui.DiamondPurchaseButton = diamonds;
    return cell;
}

}  // namespace

// The purchase handler finds the cell by this same name, so the constant ties the two together.
void registerProductCellTemplate(kb::Runtime& rt) { rt.templates().add(kProductCellTemplate, productCell); }

void buildStoreScene(kb::Runtime& rt) {
    kb::Runtime::BuildScope scope(rt);
    backdrop(rt);
    kb::GameObject& canvas = ui::canvas(rt, "StoreCanvas");
    kb::Transform& c = canvas.transform();
    auto& handler = canvas.addComponent<kerbside::StoreSceneHandler>();
    // Covers the back key, which has a fixed target. The on-screen button goes through
    // StoreSceneHandler instead.
    canvas.addComponent<kerbside::BackHandler>().BackSceneName = std::string(kerbside::scenes::MainMenu);
    ui::label(rt, c, "Title", Place::at(ui::kTop, {0, -24}, {900, 80}), "STORE", 56, ui::kMenuGold).bold = true;
    balances(rt, c);
    kb::GameObject& box = ui::panel(rt, c, "HowToEarn", Place::at(ui::kCentre, {0, 30}, {1000, 330}), ui::kMenuPanel);
    kb::Transform& b = box.transform();
    const struct {
        kb::SpritePtr icon;
        kb::Color tint;
        const char* text;
    } rows[] = {
        {art::coin(), kCoinGold, "Coins: paid for every level you complete, and by gifts"},
        {art::diamond(), kDiamondBlue, "Diamonds: from daily rewards and gift cards"},
        {art::star(), ui::kMenuGold, "Spend them on buses and looks in the garage, or on products."},
    };
    // The bound has to match the number of rows above. Lines start at -40, -120 and -200, and the
    // last one ends at -256, inside the 330 high box.
    for (int i = 0; i < 3; ++i) {
        const float y = -40.f - i * 80.f;
        ui::picture(rt, b, "Icon" + std::to_string(i), Place::at(ui::kTopLeft, {40, y}, {56, 56}), rows[i].icon, rows[i].tint);
        ui::label(rt, b, "Line" + std::to_string(i), Place::at(ui::kTopLeft, {120, y}, {840, 56}), rows[i].text, 27)
            .alignment = kb::TextAnchor::MiddleLeft;
    }
    ui::label(rt, c, "NoMoney", Place::at(ui::kBottom, {0, 120}, {1100, 70}), kHowToEarn, 22, kb::Color(1, 1, 1, 0.75f));
    kb::Button& back = ui::button(rt, c, "BackButton", Place::at(ui::kBottomLeft, {20, 20}, {160, 64}), "BACK", ui::kMenuGrey);
    // The operation is bound by its name as text, so renaming it in the handler means changing
    // this string too.
    ui::onClick(back, handler, "StoreBackPressed");
    ui::navigable(canvas);
}

// Lays out the product screen without creating any cells itself; it prepares the row and the list
// that ProductsPurchaseHandler works from. A count of zero gives an empty row and an empty list.
void buildProductPurchaseScene(kb::Runtime& rt, int productCount) {
    kb::Runtime::BuildScope scope(rt);
    backdrop(rt);
    kb::GameObject& canvas = ui::canvas(rt, "ProductPurchaseCanvas");
    kb::Transform& c = canvas.transform();
    auto& scene = canvas.addComponent<kerbside::ProductSceneHandler>();
    canvas.addComponent<kerbside::BackHandler>().BackSceneName = std::string(kerbside::scenes::MainMenu);
    ui::label(rt, c, "Title", Place::at(ui::kTop, {0, -24}, {900, 80}), "PRODUCTS", 56, ui::kMenuGold).bold = true;
    ui::label(rt, c, "Subtitle", Place::at(ui::kTop, {0, -108}, {1100, 32}),
              "Collectibles for your company: they stay in your collection and do not change how a level plays.", 21,
              kb::Color(1, 1, 1, 0.75f));
    balances(rt, c);

    const float cellWidth = 270, gap = 24;
    // Cells plus the gaps between them: 4 products give 4 * 270 + 3 * 24 = 1152. The max keeps the
    // gap count from going to -1 when there are no products.
    const float rowWidth = productCount * cellWidth + std::max(0, productCount - 1) * gap;
    kb::GameObject& row = ui::rect(rt, c, "ProductCells", Place::at(ui::kCentre, {0, -10}, {rowWidth, 410}));
    row.addComponent<RowLayout>().spacing = gap;
    auto& handler = canvas.addComponent<kerbside::ProductsPurchaseHandler>();
    // The handler needs all three of these: where cells go, which template to use, and the
    // products to show.
    handler.ProducUIParent = row;
    handler.ProductUICell = kProductCellTemplate;
    const kb::SpritePtr icons[] = {art::star(), art::coin(), art::badge(), art::diamond()};
    // The product's number is its index. Icons repeat after four, so product 4 has the same star
    // as product 0.
    for (int i = 0; i < productCount; ++i) handler.Products.push_back({i, icons[i % 4]});

    ui::label(rt, c, "NoMoney", Place::at(ui::kBottom, {0, 90}, {1100, 56}), kHowToEarn, 19, kb::Color(1, 1, 1, 0.7f));
    kb::Button& back = ui::button(rt, c, "BackButton", Place::at(ui::kBottomLeft, {20, 20}, {160, 64}), "BACK", ui::kMenuGrey);
    // The canvas carries two handlers here; the back operation belongs to the scene handler, not
    // to the purchase handler.
    ui::onClick(back, scene, "StoreBackPressed");
    ui::navigable(canvas);
}

}  // namespace content
