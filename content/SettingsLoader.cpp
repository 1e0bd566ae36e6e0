/*
 * Turns a settings document into a QENTGameplaySettings and registers it as a resource. The
 * shortest registerGameplaySettings picks the shipped file, the next loads it, and the last one
 * registers the finished object. In between, parseGameplaySettings checks the fields one by one,
 * passing each value along with its Where, so the first fault throws with the field's path and no
 * partly filled object gets out.
 */
#include "content/SettingsLoader.h"

#include "content/ContentPaths.h"
#include "content/JsonFields.h"
#include "content/JsonReader.h"
#include "platform/app/Resources.h"
#include "platform/core/Runtime.h"

namespace content {

namespace {

using kerbside::ProductInfo;
using kerbside::QENTGameplaySettings;
using kerbside::SelectionScreenButtonsType;
using kerbside::vSyncCountType;

vSyncCountType vSyncFrom(const nlohmann::json& v, const json::Where& w) {
    const std::string s = json::text(v, w);
    if (s == "DontvSync") return vSyncCountType::DontvSync;
    if (s == "EqualOfRefreshRate") return vSyncCountType::EqualOfRefreshRate;
    if (s == "HalfOfRefreshRate") return vSyncCountType::HalfOfRefreshRate;
    w.fail("expected DontvSync, EqualOfRefreshRate or HalfOfRefreshRate");
}

// The position of the matching name is cast to the enum, so the names must stay in the order of
// the enum's values: "ExtraOption1" is at index 2 and gives value 2. The loop bound must follow
// the length of the list.
SelectionScreenButtonsType buttonsFrom(const nlohmann::json& v, const json::Where& w) {
    static const char* names[] = {"SimpleButtons", "ScrollableButtons", "ExtraOption1",
                                  "ExtraOption2",  "ExtraOption3",      "CustomIndex"};
    const std::string s = json::text(v, w);
    for (int i = 0; i < 6; ++i)
        if (s == names[i]) return static_cast<SelectionScreenButtonsType>(i);
    w.fail("expected one of SimpleButtons, ScrollableButtons, ExtraOption1..3, CustomIndex");
}

ProductInfo productFrom(const nlohmann::json& v, const json::Where& w) {
    // Has to come first: onlyKnown() asks for member keys, which a list does not have, and the
    // library would throw its own exception instead of a ContentError.
    json::object(v, w);
    json::onlyKnown(v,
                    {"ProductName", "Consumeable", "AmmountToAddWhenPurchased", "PurchaseWithCoins",
                     "PurchaseWithDiamonds", "PriceInCoins", "PriceInDiamonds"},
                    w);
    ProductInfo p;
    p.ProductName = json::text(json::member(v, "ProductName", w), w.field("ProductName"));
    p.Consumeable = json::boolean(json::member(v, "Consumeable", w), w.field("Consumeable"));
    p.AmmountToAddWhenPurchased = json::integer(json::member(v, "AmmountToAddWhenPurchased", w),
                                                w.field("AmmountToAddWhenPurchased"), 1, 1000000);
    p.PurchaseWithCoins = json::boolean(json::member(v, "PurchaseWithCoins", w), w.field("PurchaseWithCoins"));
    p.PurchaseWithDiamonds = json::boolean(json::member(v, "PurchaseWithDiamonds", w), w.field("PurchaseWithDiamonds"));
    // Both prices are required even if the matching purchase flag is false, and 0 is allowed. A
    // price of -5 in the third product fails as "Products[2].PriceInCoins: must be between 0 and
    // 100000000".
    p.PriceInCoins = json::integer(json::member(v, "PriceInCoins", w), w.field("PriceInCoins"), 0, 100000000);
    p.PriceInDiamonds = json::integer(json::member(v, "PriceInDiamonds", w), w.field("PriceInDiamonds"), 0, 100000000);
    return p;
}

}  // namespace

QENTGameplaySettings parseGameplaySettings(const nlohmann::json& doc, const std::string& fileName) {
    const json::Where top{fileName, ""};
    json::object(doc, top);
    // A new setting must be listed here as well as read below, or a file that contains it is
    // rejected as having an unknown field.
    json::onlyKnown(doc,
                    {"Products", "vSync", "TargetFrameRate", "TotalLevels", "ButtonsTypeInLevelSelection",
                     "ButtonsTypeInLevelSelectionIndex", "AlwaysShowDailyRewardOnStart",
                     "HoursToCheckBeforeNextReward", "DailyRewards", "MAIN_MENU_NAME"},
                    top);
    QENTGameplaySettings s;
    // The return type is spelled out to hand back a reference into doc. A deduced type would be a
    // copy, and the products reference below would outlive it.
    auto get = [&](const char* key) -> const nlohmann::json& { return json::member(doc, key, top); };
    s.vSync = vSyncFrom(get("vSync"), top.field("vSync"));
    s.TargetFrameRate = json::integer(get("TargetFrameRate"), top.field("TargetFrameRate"), -1, 1000);
    s.TotalLevels = json::integer(get("TotalLevels"), top.field("TotalLevels"), 1, 1000);
    s.ButtonsTypeInLevelSelection =
        buttonsFrom(get("ButtonsTypeInLevelSelection"), top.field("ButtonsTypeInLevelSelection"));
    // Required and range-checked whichever button type was read above.
    s.ButtonsTypeInLevelSelectionIndex =
        json::integer(get("ButtonsTypeInLevelSelectionIndex"), top.field("ButtonsTypeInLevelSelectionIndex"), 0, 5);
    s.AlwaysShowDailyRewardOnStart =
        json::boolean(get("AlwaysShowDailyRewardOnStart"), top.field("AlwaysShowDailyRewardOnStart"));
    s.HoursToCheckBeforeNextReward =
        json::number(get("HoursToCheckBeforeNextReward"), top.field("HoursToCheckBeforeNextReward"), 0.f, 8760.f);
    s.DailyRewards = json::boolean(get("DailyRewards"), top.field("DailyRewards"));
    s.MAIN_MENU_NAME = json::text(get("MAIN_MENU_NAME"), top.field("MAIN_MENU_NAME"));
    // The list may be empty, but the key must be there.
    const auto& products = json::array(get("Products"), top.field("Products"));
    for (size_t i = 0; i < products.size(); ++i)
        s.Products.push_back(productFrom(products[i], top.field("Products").index(i)));
    // Called after the loop, when the product list is complete.
    s.RefreshProductIds();
    return s;
}

// The path goes in twice so that syntax faults from readFile and field faults from the parser
// carry the same file label.
kerbside::QENTGameplaySettings loadGameplaySettings(const std::filesystem::path& file) {
    return parseGameplaySettings(json::readFile(file), file.string());
}

void registerGameplaySettings(kb::Runtime& rt, const kerbside::QENTGameplaySettings& settings) {
    // The factory captures the settings by value because it may run after the caller's object is
    // gone, as with the temporary passed by the overload below. Each run builds a new object from
    // that copy.
    rt.get<kb::Resources>().add<kerbside::QENTGameplaySettings>(
        kerbside::QENTGameplaySettings::kResourceName,
        [settings] { return std::make_shared<kerbside::QENTGameplaySettings>(settings); });
}

void registerGameplaySettings(kb::Runtime& rt, const std::filesystem::path& file) {
    registerGameplaySettings(rt, loadGameplaySettings(file));
}

void registerGameplaySettings(kb::Runtime& rt) { registerGameplaySettings(rt, dataDir() / "settings.json"); }

}  // namespace content
