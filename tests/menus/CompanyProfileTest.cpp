// The company profile as the main menu builds it: the forced editor, names
// stored at end-edit and shown verbatim, pictures stored only when chosen,
// the header, the figures and the driver roster.

#include <gtest/gtest.h>

#include <string>

#include "app/PreferenceKeys.h"
#include "content/ContentRegistry.h"
#include "menus/DailyRewardsHandler.h"
#include "menus/CompanyInfo.h"
#include "menus/ManageDriverList.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "tests/support/RuntimeFixture.h"

namespace keys = kerbside::keys;

namespace {

class CompanyProfileTest : public kbtest::RuntimeFixture {
protected:
    void SetUp() override {
        content::registerAll(rt);
        kerbside::DailyRewardsHandler::CheckedThisRun = true;  // no reward dialog over the editor
    }
    void openMenu() {
        rt.openScene("MainMenu");
        frames(1);
    }
    kerbside::CompanyInfo& info() { return *rt.findObjectOfType<kerbside::CompanyInfo>(); }
    bool editorOpen() { return info().EditScreen->activeSelf(); }
    /// Types into a field as the player does: click it, type, press Enter.
    void typeInto(kb::InputField& field, const std::string& text) {
        ASSERT_TRUE(rt.get<kb::EventSystem>().click(field));
        ASSERT_TRUE(field.isFocused());
        auto& input = rt.get<kb::Input>();
        input.typeText(text);
        frames(1);
        input.pressKey(kb::Key::Enter);
        frames(1);
        input.releaseKey(kb::Key::Enter);
        frames(1);
    }
};

TEST_F(CompanyProfileTest, AFreshProfileOpensTheEditorAndClosingWithoutAnOwnerShowsTheDialog) {
    openMenu();
    EXPECT_TRUE(editorOpen());
    typeInto(*info().companyName, "Kerbside Lines");
    EXPECT_EQ(rt.store().getString(keys::CompanyName), "Kerbside Lines");  // stored at end-edit
    frames(1);
    EXPECT_EQ(info().CompanyNameInMM->text, "Kerbside Lines");  // the header follows
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*rt.find("DoneButton")));
    EXPECT_TRUE(info().Dialog->activeSelf());
    EXPECT_TRUE(editorOpen());

    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*rt.find("OkButton")));
    EXPECT_FALSE(info().Dialog->activeSelf());
    typeInto(*info().DriverName, "Sam");
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*rt.find("DoneButton")));
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(info().OwnerName->text, "Sam");
}

TEST_F(CompanyProfileTest, AnEmptyNameAtEndEditStillOpensTheEditorOnTheNextStart) {
    rt.store().setString(keys::DriverName, "Sam");
    openMenu();
    typeInto(*info().companyName, "");  // the field ends its edit empty
    EXPECT_TRUE(rt.store().hasKey(keys::CompanyName));
    EXPECT_EQ(rt.store().getString(keys::CompanyName), "");
    openMenu();
    EXPECT_TRUE(editorOpen());

    rt.store().setString(keys::CompanyName, "Kerbside Lines");
    openMenu();
    EXPECT_FALSE(editorOpen());
}

TEST_F(CompanyProfileTest, TypedNamesAreStoredAndShownVerbatim) {
    const std::string names[] = {
        "O'Brien \"Express\" Buses",
        "'; DROP TABLE prefs; --",
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\x90\xD7\x95\xD7\x98\xD7\x95\xD7\x91\xD7\x95\xD7\xA1",  // right-to-left text
        "Bus \xF0\x9F\x9A\x8C Co \xF0\x9F\x98\x80",                                                    // emoji
        std::string(10000, 'K'),
    };
    for (const std::string& name : names) {
        rt.store().setString(keys::DriverName, "Sam");
        openMenu();
        info().companyName->setText(name);
        info().OnEndEditString_CompanyName();
        EXPECT_EQ(rt.store().getString(keys::CompanyName), name);
        openMenu();
        EXPECT_EQ(info().CompanyName->text, name);
        EXPECT_EQ(info().CompanyNameInMM->text, name);
        // The labels cut a long name on screen instead of overflowing.
        EXPECT_TRUE(info().CompanyNameInMM->ellipsis);
        EXPECT_FALSE(info().CompanyNameInMM->wrap);
    }
    EXPECT_EQ(rt.store().getString(keys::DriverName), "Sam");  // nothing else was touched
}

TEST_F(CompanyProfileTest, PicturesAreStoredOnlyWhenChosenAndChooseAvatarLeavesTheFieldsHidden) {
    rt.store().setString(keys::CompanyName, "Kerbside Lines");
    rt.store().setString(keys::DriverName, "Sam");
    rt.store().setInt(keys::SelectedLogo, 1);
    openMenu();
    auto& c = info();
    c.MM_LogoSelectionButtonPressed();
    EXPECT_FALSE(c.MainEditingInfo->activeSelf());
    c.SelectLogo(2);
    EXPECT_EQ(c.Logo->sprite, c.Logo_Sprites[2]);
    c.Close();  // picker left without choosing
    EXPECT_EQ(rt.store().getInt(keys::SelectedLogo), 1);
    frames(1);
    EXPECT_EQ(c.LogoImageInMM->sprite, c.Logo_Sprites[1]);

    c.LogoSelectionButtonPressed();
    c.SelectLogo(3);
    c.ChooseLogo();
    EXPECT_EQ(rt.store().getInt(keys::SelectedLogo), 3);
    EXPECT_TRUE(c.MainEditingInfo->activeSelf());

    c.MM_AvatarSelectionButtonPressed();
    c.SelectAvatar(2);
    c.ChooseAvatar();
    EXPECT_EQ(rt.store().getInt(keys::SelectedAvatar), 2);
    EXPECT_FALSE(c.AvatarSelection->activeSelf());
    EXPECT_FALSE(c.MainEditingInfo->activeSelf());
    frames(1);
    EXPECT_EQ(c.DriverAvatarInMM->sprite, c.Avatar_Sprites[2]);
    EXPECT_EQ(c.circleProfile.get(), nullptr);  // optional, skipped

    // A stored index outside the pictures shows the first instead of failing.
    rt.store().setInt(keys::SelectedAvatar, 99);
    frames(1);
    EXPECT_EQ(c.DriverAvatarInMM->sprite, c.Avatar_Sprites[0]);
}

TEST_F(CompanyProfileTest, FiguresShowTheFleetValueLevelsCompletedAndCoins) {
    rt.store().setInt(keys::TotalCoins, 1234);
    rt.store().setInt(keys::UnlockedLevelsCount, 4);
    openMenu();
    auto& c = info();
    c.vc = {{0, false, ""}, {5000, false, ""}, {8000, true, ""}};
    c.CompanyStats();
    EXPECT_EQ(c.TotalVehicles->text, "5000");
    EXPECT_EQ(c.TotalLevels->text, "3");
    EXPECT_EQ(c.TotalIncome->text, "1234");
    rt.store().setInt(keys::LastLevelCompleted, 1);  // the last level is done too
    c.CompanyStats();
    EXPECT_EQ(c.TotalLevels->text, "4");
}

TEST_F(CompanyProfileTest, FleetValueCountsABusBoughtWhileAnotherWasStored) {
    rt.store().setInt(keys::SelectedVehicle, 0);
    openMenu();
    auto& c = info();
    ASSERT_GE(c.vc.size(), 3u);
    ASSERT_FALSE(c.vc[1].lockPrefix.empty());  // the garage's bus locks
    ASSERT_GT(c.vc[1].price, 0);
    c.CompanyProfilePressed();
    EXPECT_EQ(c.TotalVehicles->text, std::to_string(c.vc[0].price));  // only the free first bus
    // Bus 1 bought while bus 2 was the stored selection: its key sits under index 2.
    rt.store().setInt(keys::PurchaseLock(2, c.vc[1].lockPrefix, 1), 1);
    c.CompanyProfilePressed();
    EXPECT_FALSE(c.vc[1].islocked);
    EXPECT_TRUE(c.vc[2].islocked);
    EXPECT_EQ(c.TotalVehicles->text, std::to_string(c.vc[0].price + c.vc[1].price));
}

TEST_F(CompanyProfileTest, HiredDriversListFromTheAnchorInHireOrder) {
    rt.store().setString(keys::CompanyName, "Kerbside Lines");
    rt.store().setString(keys::DriverName, "Sam");
    openMenu();
    info().CompanyProfilePressed();  // the roster is on the profile panel
    auto* roster = rt.findObjectOfType<kerbside::ManageDriverList>();
    ASSERT_TRUE(roster);
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(roster->drivers[2]->transform().find("HireButton")->gameObject()));
    roster->Hire(0);
    ASSERT_EQ(roster->hiredDrivers.size(), 2u);
    EXPECT_EQ(roster->hiredDrivers[0].get(), roster->tmpDrivers[2].get());
    EXPECT_EQ(roster->hiredDrivers[1].get(), roster->tmpDrivers[0].get());
    const kb::Vec2 anchor = roster->rect->getComponent<kb::RectTransform>()->anchoredPosition;
    const kb::Vec2 first = roster->hiredDrivers[0]->getComponent<kb::RectTransform>()->anchoredPosition;
    const kb::Vec2 second = roster->hiredDrivers[1]->getComponent<kb::RectTransform>()->anchoredPosition;
    EXPECT_EQ(first, anchor);
    EXPECT_EQ(second, anchor - kb::Vec2(0, 60));
    EXPECT_TRUE(roster->hiredDrivers[0]->activeInHierarchy());
    const kb::UiRect shown = roster->hiredDrivers[1]->getComponent<kb::RectTransform>()->worldRect();
    const kb::UiRect at = roster->rect->getComponent<kb::RectTransform>()->worldRect();
    EXPECT_NEAR(shown.x, at.x, 0.01f);
    EXPECT_NEAR(shown.y, at.y - 60.f, 0.01f);
    // The available list is laid out again from its anchor and keeps every driver.
    const kb::Vec2 top = roster->rectDrivers->getComponent<kb::RectTransform>()->anchoredPosition;
    EXPECT_EQ(roster->drivers[0]->getComponent<kb::RectTransform>()->anchoredPosition, top);
    EXPECT_EQ(roster->drivers[4]->getComponent<kb::RectTransform>()->anchoredPosition, top - kb::Vec2(0, 240));
    roster->Hire(9);  // no such driver: a log line, nothing else
    EXPECT_EQ(roster->hiredDrivers.size(), 2u);
}

}  // namespace
