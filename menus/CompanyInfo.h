#pragma once
// The company profile on the main menu: the editor for company name, owner
// name, logo and avatar (forced open while either name is missing), the
// profile panel, the main-menu header that mirrors the stored identity every
// frame, and three company figures. Names are stored when a field ends its
// edit; pictures when their picker's choose button is pressed.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Texture.h"

namespace kb {
class Image;
class InputField;
class Text;
}  // namespace kb

namespace kerbside {

class MainMenuSceneHandler;
class SoundController;

/// One bus of the garage as the company figures see it.
struct FleetBus {
    int price = 0;
    bool islocked = true;
    /// The garage's bus-lock prefix: when set, the lock state is read from
    /// the store on every refresh (by the garage's bus ownership rule, the
    /// bus index being the lock's id) instead of kept from when it was built.
    std::string lockPrefix;
};

class CompanyInfo : public kb::Component {
    KB_COMPONENT(CompanyInfo)
public:
    kb::Handle<kb::Image> circleProfile;
    kb::Handle<SoundController> sound;
    kb::Handle<MainMenuSceneHandler> MMSH;
    /// The garage's buses with their prices and lock states (the fleet value).
    std::vector<FleetBus> vc;
    std::vector<kb::SpritePtr> Logo_Sprites;
    std::vector<kb::SpritePtr> Avatar_Sprites;
    kb::Handle<kb::Text> OwnerName;
    kb::Handle<kb::Text> CompanyName;
    kb::Handle<kb::Image> DriverAvatar;
    kb::Handle<kb::Image> CompanyLogo;
    kb::Handle<kb::GameObject> EditScreen;
    kb::Handle<kb::GameObject> Profile;
    kb::Handle<kb::GameObject> LogoSelection;
    kb::Handle<kb::GameObject> AvatarSelection;
    kb::Handle<kb::GameObject> MainEditingInfo;
    kb::Handle<kb::Image> Logo;
    kb::Handle<kb::Image> Avatar;
    kb::Handle<kb::InputField> companyName;
    kb::Handle<kb::InputField> DriverName;
    kb::Handle<kb::Text> TotalVehicles;
    kb::Handle<kb::Text> TotalLevels;
    kb::Handle<kb::Text> TotalIncome;
    int selectedAvatar = 0;
    int selectedLogo = 0;
    kb::Handle<kb::GameObject> Dialog;
    kb::Handle<kb::Image> DriverAvatarInMM;
    kb::Handle<kb::Image> LogoImageInMM;
    kb::Handle<kb::Text> CompanyNameInMM;
    kb::Handle<kb::Text> OwnerNameInMM;

    void CompanyProfilePressed();
    void EditButtonPressed();
    void closeCompanyScreen();
    void LogoSelectionButtonPressed();
    void AvatarSelectionButtonPressed();
    void MM_LogoSelectionButtonPressed();
    void MM_AvatarSelectionButtonPressed();
    void SelectLogo(int index);
    void SelectAvatar(int index);
    void ChooseLogo();
    void ChooseAvatar();
    void OnEndEditString_CompanyName();
    void OnEndEditString_DriverName();
    void Close();
    void CompanyStats();
    void AllBusSettings() {}
    void LogoSettings(int) {}

    /// True while the company name or the owner name is absent or empty.
    bool profileIncomplete();
    /// Levels completed: the unlocked count - 1, plus the last level once done.
    int levelsCompleted();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void click();
    void restore();
    /// The picture at a stored index; an index outside the list falls back to the first.
    kb::SpritePtr picture(const std::vector<kb::SpritePtr>& list, int index, const char* what) const;
    mutable int lastBadPicture_ = -1;
};

}  // namespace kerbside
