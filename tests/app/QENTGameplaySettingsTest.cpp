// The shipped settings object: defaults without it, the shipped values with
// it, a broken file refused, the level count cut to the levels that exist,
// and the start-up step.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/PreferenceKeys.h"
#include "app/QENTGameplaySettings.h"
#include "app/QualitySettingsDropDown.h"
#include "content/ContentError.h"
#include "content/ContentPaths.h"
#include "content/SettingsLoader.h"
#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "tests/support/RuntimeFixture.h"

using kerbside::QENTGameplaySettings;

namespace {

// Checks the gameplay settings from the JSON text to the places that use them. A file passes
// through registerGameplaySettings into the runtime's resources, is read back through Instance and
// the static getters, and reaches the preference store and the Application through
// ApplyStartupSettings. Tests that need a single run use the fixture's rt, while the table-driven
// ones build a fresh kb::Runtime per row, so that settings and stored values of one row cannot
// colour the next.
class SettingsTest : public kbtest::RuntimeFixture {
protected:
    // The folder name carries the process id, so test processes running side by side do not
    // overwrite each other's files. Within one process, a second call with the same name replaces
    // the earlier text.
    std::filesystem::path writeTemp(const std::string& name, const std::string& text) {
        auto dir = std::filesystem::temp_directory_path() / ("kerbside-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        auto file = dir / name;
        // The stream is a temporary that dies at the end of this statement, so the text is flushed
        // and the file closed before the path is handed out.
        std::ofstream(file) << text;
        return file;
    }
};

}  // namespace

TEST_F(SettingsTest, WithoutTheResourceTheDefaultsHold) {
    // The capture has to exist before the first getter runs, because the message about the absent
    // resource is expected to be logged during these calls.
    kb::LogCapture log;
    EXPECT_EQ(QENTGameplaySettings::getTotalNoOfLevels(rt), 10);
    EXPECT_EQ(QENTGameplaySettings::getMAIN_MENU_NAME(rt), "MainMenu");
    EXPECT_EQ(QENTGameplaySettings::getTargetFrameRate(rt), 60);
    EXPECT_EQ(QENTGameplaySettings::getvSyncType(rt), 0);
    EXPECT_FALSE(QENTGameplaySettings::getDailyRewardsAllowed(rt));
    EXPECT_TRUE(QENTGameplaySettings::getProducts(rt).empty());
    EXPECT_TRUE(log.contains("GameplaySettings"));
}

TEST_F(SettingsTest, TheShippedObjectIsLoadedOnceAndPublishesItsLevelCount) {
    content::registerGameplaySettings(rt);
    auto& settings = QENTGameplaySettings::Instance(rt);
    EXPECT_EQ(settings.TotalLevels, 15);
    EXPECT_EQ(settings.TargetFrameRate, 60);
    EXPECT_TRUE(settings.DailyRewards);
    // An empty list would let the loop below pass without checking anything, so the test stops
    // here instead.
    ASSERT_FALSE(settings.Products.empty());
    // A product's id must equal its position, as the list is indexed by the same number that picks
    // the preference key: entry 1 goes with keys::Product(1).
    for (size_t i = 0; i < settings.Products.size(); ++i) EXPECT_EQ(settings.Products[i].ProductId, int(i));
    EXPECT_EQ(&QENTGameplaySettings::Instance(rt), &settings);  // once per run

    // The purchase count follows the preference store even after the settings are loaded: 7 is
    // written once Instance has run, and getProducts still reports it.
    rt.store().setInt(kerbside::keys::Product(1), 7);
    EXPECT_EQ(QENTGameplaySettings::getProducts(rt)[1].PurchasedCount, 7);

    // This step carries the values out of the settings object: the level count goes to the store,
    // and the frame rate and vSync count to the Application.
    QENTGameplaySettings::ApplyStartupSettings(rt);
    EXPECT_EQ(rt.store().getInt(kerbside::keys::TotalLevels), 15);
    EXPECT_EQ(rt.get<kb::Application>().targetFrameRate(), 60);
    EXPECT_EQ(rt.get<kb::Application>().vSyncCount(), 0);
}

// Whatever the settings came from (a file, or the defaults without one), and
// whether the levels became known before or after the first use, the count
// never exceeds the levels that exist, and only a cut is reported.
TEST_F(SettingsTest, TheLevelCountNeverExceedsTheLevelsThatExist) {
    // The file says 8 levels and the defaults say 10, so the resulting count also shows which
    // source was used. Five levels cut either source, and 40 cut neither.
    const auto file = writeTemp("settings-eight.json", [] {
        // Parsing the literal and dumping it again makes a typo in it throw here, rather than turn
        // up later as a refused settings file.
        auto doc = nlohmann::json::parse(R"({"TotalLevels": 8, "TargetFrameRate": 60, "vSync": "DontvSync",
            "ButtonsTypeInLevelSelection": "SimpleButtons", "ButtonsTypeInLevelSelectionIndex": 0,
            "AlwaysShowDailyRewardOnStart": false, "HoursToCheckBeforeNextReward": 24, "DailyRewards": true,
            "MAIN_MENU_NAME": "MainMenu", "Products": []})");
        return doc.dump();
    }());
    const struct {
        const char* what;
        bool fromFile;   // else the defaults (10)
        bool knownFirst; // the level count is set before the first use
        int levels;
        // The expected count is the smaller of the source's count and the existing levels: min(8,
        // 5) = 5 for the first row, min(10, 12) = 10 for the last.
        int expected;
    } cases[] = {
        {"file, cut", true, true, 5, 5},
        {"file, cut after first use", true, false, 5, 5},
        {"file, room to spare", true, true, 40, 8},
        {"defaults, cut", false, true, 5, 5},
        {"defaults, cut after first use", false, false, 3, 3},
        {"defaults, room to spare", false, true, 12, 10},
    };
    for (const auto& c : cases) {
        kb::Runtime fresh;
        kb::LogCapture log;
        if (c.fromFile) content::registerGameplaySettings(fresh, file);
        if (c.knownFirst) QENTGameplaySettings::SetLevelsThatExist(fresh, c.levels);
        // This is the first use that knownFirst refers to. The level count is set either just
        // before it or just after it, and both orders must end in the same result.
        QENTGameplaySettings::Instance(fresh);
        if (!c.knownFirst) QENTGameplaySettings::SetLevelsThatExist(fresh, c.levels);
        QENTGameplaySettings::ApplyStartupSettings(fresh);
        EXPECT_EQ(QENTGameplaySettings::getTotalNoOfLevels(fresh), c.expected) << c.what;
        EXPECT_EQ(fresh.store().getInt(kerbside::keys::TotalLevels), c.expected) << c.what;
        // With the file and 5 levels, 5 < 8 makes this true and the warning "but 5 levels exist"
        // is required. With 40 levels, 8 < 8 is false and the warning must be absent.
        const bool cut = c.expected < (c.fromFile ? 8 : 10);
        EXPECT_EQ(log.contains("but " + std::to_string(c.levels) + " levels exist", kb::LogLevel::Warning), cut)
            << c.what;
    }
}

// A bad settings file is a data fault like any other: nothing is registered
// and the message names the file and the field.
TEST_F(SettingsTest, ABrokenFileIsRefusedNamingFileAndField) {
    // Each expected text is searched for inside the message, so the folder in front of the file
    // name does not matter. The duplicate key needs its own row because a plain nlohmann parse
    // accepts one without complaint.
    const struct {
        const char* text;
        const char* expect;
    } cases[] = {
        {"{ not json", "settings-bad.json: top level: not valid JSON at line 1, column 4"},
        {R"({"TotalLevels": 5})", "settings-bad.json: vSync: missing"},
        {R"({"TotalLevels": 5, "Extra": 1})", "settings-bad.json: Extra: unknown field"},
        {R"({"TotalLevels": 5, "TotalLevels": 9})", "settings-bad.json: TotalLevels: duplicate key"},
    };
    for (const auto& c : cases) {
        kb::Runtime fresh;
        try {
            content::registerGameplaySettings(fresh, writeTemp("settings-bad.json", c.text));
            // ADD_FAILURE records the problem and goes on, so the remaining rows still run. FAIL
            // would leave the test at the first accepted file.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fresh.get<kb::Resources>().contains(QENTGameplaySettings::kResourceName)) << c.text;
    }
}

// The parser takes a JSON document and needs no runtime, so this test does without the fixture.
TEST(SettingsParse, EveryFieldIsCheckedByName) {
    nlohmann::json doc = nlohmann::json::parse(R"({
        "TotalLevels": 3, "TargetFrameRate": 30, "vSync": "HalfOfRefreshRate",
        "ButtonsTypeInLevelSelection": "ScrollableButtons", "ButtonsTypeInLevelSelectionIndex": 1,
        "AlwaysShowDailyRewardOnStart": true, "HoursToCheckBeforeNextReward": 12, "DailyRewards": false,
        "MAIN_MENU_NAME": "MainMenu", "Products": []})");
    auto s = content::parseGameplaySettings(doc);
    EXPECT_EQ(s.vSync, kerbside::vSyncCountType::HalfOfRefreshRate);
    EXPECT_EQ(s.ButtonsTypeInLevelSelection, kerbside::SelectionScreenButtonsType::ScrollableButtons);
    EXPECT_FLOAT_EQ(s.HoursToCheckBeforeNextReward, 12.f);

    // The rest of the document has just been accepted, so a refusal can only come from the
    // product. The error must give the path to the field, including the index in the list.
    doc["Products"] = nlohmann::json::parse(R"([{"ProductName": "Cap"}])");
    try {
        content::parseGameplaySettings(doc);
        FAIL() << "a product without its fields was accepted";
    } catch (const content::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Products[0].Consumeable"), std::string::npos) << e.what();
    }
}

TEST_F(SettingsTest, ChoosingALayoutKeepsTheIndexUsedAtRunTime) {
    QENTGameplaySettings::SetSelectionScreenButtonsType(rt, kerbside::SelectionScreenButtonsType::ScrollableButtons);
    EXPECT_EQ(QENTGameplaySettings::Instance(rt).ButtonsTypeInLevelSelection,
              kerbside::SelectionScreenButtonsType::ScrollableButtons);
    // The layout and the index are separate values: choosing ScrollableButtons changes the first
    // and leaves the second at 0. Code reading the index will not notice the new layout.
    EXPECT_EQ(QENTGameplaySettings::getButtonsTypeInLevelSelectionIndex(rt), 0);
}

TEST_F(SettingsTest, TheQualityListShowsAndStoresTheLevel) {
    auto& app = rt.get<kb::Application>();
    app.setQualityNames({"Low", "Medium", "High"});
    // Each call builds another object with its own dropdown. The returned pointer outlives the
    // lambda because the component belongs to the object in the runtime, not to this scope.
    auto make = [&] {
        kb::Runtime::BuildScope scope(rt);
        kb::GameObject& go = rt.createObject("Quality");
        auto& list = go.addComponent<kb::Dropdown>();
        list.options = {"Low", "Medium", "High"};
        go.addComponent<kerbside::QualitySettingsDropDown>();
        return &list;
    };
    // First start: the absent level reads 0, which is selected and written back.
    kb::Dropdown* list = make();
    frames(1);
    EXPECT_EQ(list->value(), 0);
    EXPECT_TRUE(rt.store().hasKey(kerbside::keys::QualityLevel));
    EXPECT_EQ(app.qualityLevel(), 0);

    // A stored level outside the list is clamped by it.
    rt.store().setInt(kerbside::keys::QualityLevel, 9);
    // A new dropdown repeats the start-up read. With three options the last index is 2, so the
    // stored 9 becomes 2 in the list, the store and the Application alike.
    list = make();
    frames(1);
    EXPECT_EQ(list->value(), 2);
    EXPECT_EQ(rt.store().getInt(kerbside::keys::QualityLevel), 2);
    EXPECT_EQ(app.qualityLevel(), 2);

    list->gameObject().getComponent<kerbside::QualitySettingsDropDown>()->ResetToDefault();
    EXPECT_EQ(app.qualityLevel(), 1);
    EXPECT_EQ(rt.store().getInt(kerbside::keys::QualityLevel), 1);
}
