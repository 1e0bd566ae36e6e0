/*
 * Handles the main menu's buttons: scene changes, the rating prompt, outside links and requests to
 * the ad sink. At start the component finds the prompt, copies the brand data and decides whether
 * the prompt shows; the link buttons then read their addresses from that copy. Links go through
 * openLink, which drops an empty address with a warning. The store and product scenes get their
 * return scene written to the store before they are loaded.
 */
#include "menus/MainMenuButtons.h"

#include <string>

#include "ads/AdsSink.h"
#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

const kb::OperationTable& MainMenuButtons::operations() const {
    using B = MainMenuButtons;
    static const auto table = kb::OperationTable::of<B>({
        {"StartButtonPressed", &B::StartButtonPressed},
        {"StoreButtonPressed", &B::StoreButtonPressed},
        {"ProductsPurchaseButtonPressed", &B::ProductsPurchaseButtonPressed},
        {"ShowGameCompleteAd", &B::ShowGameCompleteAd},
        {"CloseRateUs", &B::CloseRateUs},
        {"RateUsButtonClick", &B::RateUsButtonClick},
        {"MoreAppsButtonClick", &B::MoreAppsButtonClick},
        {"FBButtonClick", &B::FBButtonClick},
        {"TwitterButtonClick", &B::TwitterButtonClick},
        {"GPlusButtonClick", &B::GPlusButtonClick},
        {"PrivacyPolicyButtonPress", &B::PrivacyPolicyButtonPress},
        {"MoreAppsCBButtonClick", &B::MoreAppsCBButtonClick},
    });
    return table;
}

void MainMenuButtons::onStart() {
    // A dialogue set in the scene wins; the lookup by name is the fallback and may find nothing,
    // hence the null checks below.
    if (!RateusDialogue.get()) RateusDialogue = runtime().find(kRateUsDialogueName);
    Brand = runtime().get<AdsSink>().brand;
    auto* dialog = RateusDialogue.get();
    if (dialog) dialog->setActive(false);
    // The count is read before it grows, so it holds the earlier showings: 0 gives no prompt, 1
    // prompts on the 2nd showing, 3 on the 4th, 6 on the 7th.
    if (ratingPromptDue(QENTApplication::MainMenuDisplayCount) && dialog) dialog->setActive(true);
    ++QENTApplication::MainMenuDisplayCount;
}

void MainMenuButtons::StartButtonPressed() {
    // The ad calls below still go through this component, so it must outlive the LoadLevel call.
    QENTApplication::LoadLevel(runtime(), std::string(scenes::LevelSelection));
    auto& ads = runtime().get<AdsSink>();
    ads.showAd("StartButton");
    ads.ratingEvent("StartButtonPress");
    ads.showAd("IconAd");
}

void MainMenuButtons::StoreButtonPressed() {
    runtime().store().setString(keys::StoreBackScene, std::string(scenes::MainMenu));
    QENTApplication::LoadLevel(runtime(), std::string(scenes::Store));
}

void MainMenuButtons::ProductsPurchaseButtonPressed() {
    runtime().store().setString(keys::ProductBackScene, std::string(scenes::MainMenu));
    QENTApplication::LoadLevel(runtime(), std::string(scenes::ProductPurchase));
}

void MainMenuButtons::ShowGameCompleteAd() {
    auto& ads = runtime().get<AdsSink>();
    ads.ratingEvent("GameComplete");
    ads.showAd("GameComplete");
    ads.showAd("IconAd");
}

void MainMenuButtons::CloseRateUs() {
    if (auto* dialog = RateusDialogue.get()) dialog->setActive(false);
}

void MainMenuButtons::openLink(const std::string& url, const char* what) {
    if (url.empty()) {
        kb::logWarning(std::string("Main menu: no address is set for ") + what);
        return;
    }
    runtime().get<kb::Application>().openURL(url);  // refuses anything but http, https and mailto
}

void MainMenuButtons::RateUsButtonClick() {
    // Both parts are required: a prefix alone would be a non-empty address and pass the check in
    // openLink. The empty string passed instead takes the warning path there.
    if (Brand.StorePagePrefix.empty() || Brand.PackageIdentifier.empty()) {
        openLink("", "the store page");
        return;
    }
    openLink(Brand.StorePagePrefix + Brand.PackageIdentifier, "the store page");
}

void MainMenuButtons::MoreAppsButtonClick() { openLink(Brand.MoreAppURL_Android, "more apps"); }
void MainMenuButtons::FBButtonClick() { openLink(Brand.FB_URL, "the Facebook page"); }
void MainMenuButtons::TwitterButtonClick() { openLink(Brand.Twitter_URL, "the Twitter page"); }
void MainMenuButtons::GPlusButtonClick() { openLink(Brand.GPlus_URL, "the Google+ page"); }

void MainMenuButtons::PrivacyPolicyButtonPress() {
    kb::logInfo("Opening URL " + Brand.PrivacyPolicyURL);
    openLink(Brand.PrivacyPolicyURL, "the privacy policy");
}

void MainMenuButtons::MoreAppsCBButtonClick() { runtime().get<AdsSink>().showAd("MoreAppsPage"); }

}  // namespace kerbside
