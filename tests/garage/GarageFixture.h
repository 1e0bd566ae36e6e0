#pragma once
// The main menu's garage as the game builds it, opened on a fresh store.

#include <string>

#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "content/ContentRegistry.h"
#include "garage/VehiclesColorController.h"
#include "garage/VehiclesController.h"
#include "menus/DailyRewardsHandler.h"
#include "menus/MainMenuSceneHandler.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "tests/support/RuntimeFixture.h"

namespace kbtest {

class GarageFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        content::registerAll(rt);
        kerbside::QENTApplication::MainMenuDisplayCount = 0;
        // A named company, so the profile editor does not cover the garage.
        rt.store().setString(kerbside::keys::CompanyName, "Kerbside Lines");
        rt.store().setString(kerbside::keys::DriverName, "Sam");
        kerbside::DailyRewardsHandler::CheckedThisRun = true;  // no daily-reward dialog over it
    }
    /// Opens the main menu and its garage panel.
    void openGarage() {
        rt.openScene("MainMenu");
        frames(1);
        rt.findObjectOfType<kerbside::MainMenuSceneHandler>()->GarageButtonPressed();
        frames(2);
    }
    kerbside::VehiclesController& garage() { return *rt.findObjectOfType<kerbside::VehiclesController>(); }
    kerbside::VehiclesColorController& paint() { return *rt.findObjectOfType<kerbside::VehiclesColorController>(); }
    bool shown(const std::string& name) {
        kb::GameObject* go = rt.find(name);
        return go && go->activeInHierarchy();
    }
    kb::PreferenceStore& store() { return rt.store(); }
};

}  // namespace kbtest
