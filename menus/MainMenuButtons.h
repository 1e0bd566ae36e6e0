#pragma once
// The main menu's framework buttons: start (to level selection), store and
// product purchase, the rating prompt on the 2nd, 4th, 7th, 10th ... showing
// of the menu in a run, and the outside links (opened without a shell).

#include "ads/ApplicationBrand.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class MainMenuButtons : public kb::Component {
    KB_COMPONENT(MainMenuButtons)
public:
    /// The rating prompt's object name, used when RateusDialogue is not set.
    static constexpr const char* kRateUsDialogueName = "RateUsDialogue";

    kb::Handle<kb::GameObject> RateusDialogue;
    ApplicationBrand Brand;  ///< taken from the advertising sink when the component starts

    void StartButtonPressed();
    void StoreButtonPressed();
    void ProductsPurchaseButtonPressed();
    void ShowGameCompleteAd();
    void CloseRateUs();
    void RateUsButtonClick();
    void MoreAppsButtonClick();
    void FBButtonClick();
    void TwitterButtonClick();
    void GPlusButtonClick();
    void PrivacyPolicyButtonPress();
    void MoreAppsCBButtonClick();

    /// Whether the prompt shows on the display that follows `shownBefore` earlier ones.
    static bool ratingPromptDue(int shownBefore) { return shownBefore > 0 && (shownBefore == 1 || shownBefore % 3 == 0); }

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;

private:
    void openLink(const std::string& url, const char* what);
};

}  // namespace kerbside
