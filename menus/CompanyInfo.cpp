/*
 * Runs the company profile screens: names, logo, avatar and statistics. The preference store is
 * the shared state; edits and confirmed choices are written to it, onUpdate copies them to the
 * menu each frame, and restore and Close copy them to the profile panel. Choosing a picture takes
 * two steps, a Select call that previews an index and a Choose call that stores it. The button
 * handlers mostly switch panels on and off and then play the click.
 */
#include "menus/CompanyInfo.h"

#include <algorithm>
#include <string>

#include "app/PreferenceKeys.h"
#include "app/SoundController.h"
#include "garage/VehicleLockController.h"
#include "menus/MainMenuSceneHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace kerbside {

namespace {

// This helper and the two below skip a handle that yields no object, so callers need no checks of
// their own.
void showProfilePanel(const kb::Handle<kb::GameObject>& object, bool shown) {
    if (auto* go = object.get()) go->setActive(shown);
}
void setSprite(const kb::Handle<kb::Image>& image, const kb::SpritePtr& sprite) {
    if (auto* i = image.get()) i->sprite = sprite;
}
void setText(const kb::Handle<kb::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

}  // namespace

const kb::OperationTable& CompanyInfo::operations() const {
    using C = CompanyInfo;
    static const auto table = kb::OperationTable::of<C>({
        {"CompanyProfilePressed", &C::CompanyProfilePressed},
        {"EditButtonPressed", &C::EditButtonPressed},
        {"closeCompanyScreen", &C::closeCompanyScreen},
        {"LogoSelectionButtonPressed", &C::LogoSelectionButtonPressed},
        {"AvatarSelectionButtonPressed", &C::AvatarSelectionButtonPressed},
        {"MM_LogoSelectionButtonPressed", &C::MM_LogoSelectionButtonPressed},
        {"MM_AvatarSelectionButtonPressed", &C::MM_AvatarSelectionButtonPressed},
        {"SelectLogo", &C::SelectLogo},
        {"SelectAvatar", &C::SelectAvatar},
        {"ChooseLogo", &C::ChooseLogo},
        {"ChooseAvatar", &C::ChooseAvatar},
        {"OnEndEditString_CompanyName", &C::OnEndEditString_CompanyName},
        {"OnEndEditString_DriverName", &C::OnEndEditString_DriverName},
        {"Close", &C::Close},
        {"CompanyStats", &C::CompanyStats},
        {"AllBusSettings", &C::AllBusSettings},
        {"LogoSettings", &C::LogoSettings},
    });
    return table;
}

// A missing name and one stored as empty text count alike. Both onStart and Close rely on this
// test, so they agree on when the owner still has to fill something in.
bool CompanyInfo::profileIncomplete() {
    auto& store = runtime().store();
    return store.getString(keys::CompanyName).empty() || store.getString(keys::DriverName).empty();
}

void CompanyInfo::onStart() {
    // The editor opens while either name is missing or empty, not only on the
    // very first visit: an empty edit or a quit before naming the owner must
    // not leave the profile unnamed for good.
    if (profileIncomplete()) showProfilePanel(EditScreen, true);
    restore();
    CompanyStats();
}

void CompanyInfo::restore() {
    auto& store = runtime().store();
    setText(CompanyName, store.getString(keys::CompanyName));
    setText(OwnerName, store.getString(keys::DriverName));
    // The stored indices also become the pending choices, so confirming without picking anything
    // writes back the same picture instead of resetting it.
    selectedAvatar = store.getInt(keys::SelectedAvatar);
    setSprite(DriverAvatar, picture(Avatar_Sprites, selectedAvatar, "avatar"));
    setSprite(Avatar, picture(Avatar_Sprites, selectedAvatar, "avatar"));
    selectedLogo = store.getInt(keys::SelectedLogo);
    setSprite(CompanyLogo, picture(Logo_Sprites, selectedLogo, "logo"));
    setSprite(Logo, picture(Logo_Sprites, selectedLogo, "logo"));
    // The hint is replaced only when a name has been stored; before that the field keeps the
    // placeholder text it came with.
    if (store.hasKey(keys::CompanyName))
        if (auto* field = companyName.get())
            if (auto* hint = field->placeholder.get()) hint->text = store.getString(keys::CompanyName);
    if (store.hasKey(keys::DriverName))
        if (auto* field = DriverName.get())
            if (auto* hint = field->placeholder.get()) hint->text = store.getString(keys::DriverName);
}

void CompanyInfo::onUpdate() {
    auto& store = runtime().store();
    // Read afresh from the store every frame, so a confirmed picture or an edited name reaches the
    // menu without the editing handlers having to notify it. A picture that is only previewed does
    // not show here.
    const kb::SpritePtr avatar = picture(Avatar_Sprites, store.getInt(keys::SelectedAvatar), "avatar");
    setSprite(circleProfile, avatar);
    setSprite(DriverAvatar, avatar);
    setSprite(DriverAvatarInMM, avatar);
    setSprite(LogoImageInMM, picture(Logo_Sprites, store.getInt(keys::SelectedLogo), "logo"));
    setText(CompanyNameInMM, store.getString(keys::CompanyName));
    setText(OwnerNameInMM, store.getString(keys::DriverName));
}

// Maps a stored index to a sprite without ever reading outside the list. With four pictures, 3
// gives the last one, while -1 and 4 both give the first. An empty list gives null, which
// setSprite then assigns, leaving the image without a sprite.
kb::SpritePtr CompanyInfo::picture(const std::vector<kb::SpritePtr>& list, int index, const char* what) const {
    if (list.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        // Logged once per bad value, not every frame.
        if (lastBadPicture_ != index)
            kb::logError(std::string("CompanyInfo: stored ") + what + " " + std::to_string(index) +
                         " is not a picture; showing the first");
        lastBadPicture_ = index;
        return list.front();
    }
    return list[static_cast<size_t>(index)];
}

void CompanyInfo::click() {
    if (auto* s = sound.get()) s->ButtonClick();
}

void CompanyInfo::CompanyProfilePressed() {
    CompanyStats();  // purchases made in the garage since the menu opened count
    showProfilePanel(Profile, true);
    // The starting screen makes room for the profile here; Close is what brings it back.
    if (auto* menu = MMSH.get()) showProfilePanel(menu->StartingScreen, false);
    click();
}

void CompanyInfo::EditButtonPressed() {
    showProfilePanel(EditScreen, true);
    showProfilePanel(Profile, false);
    click();
}

void CompanyInfo::closeCompanyScreen() {
    showProfilePanel(Profile, false);
    showProfilePanel(EditScreen, false);
    click();
}

void CompanyInfo::LogoSelectionButtonPressed() {
    showProfilePanel(LogoSelection, true);
    showProfilePanel(AvatarSelection, false);
    click();
}

void CompanyInfo::AvatarSelectionButtonPressed() {
    showProfilePanel(AvatarSelection, true);
    showProfilePanel(LogoSelection, false);
    click();
}

// Opens the editor directly at the logo list. EditScreen has to be shown as well, and
// MainEditingInfo is hidden until ChooseLogo shows it again.
void CompanyInfo::MM_LogoSelectionButtonPressed() {
    showProfilePanel(EditScreen, true);
    showProfilePanel(LogoSelection, true);
    showProfilePanel(AvatarSelection, false);
    showProfilePanel(MainEditingInfo, false);
    click();
}

void CompanyInfo::MM_AvatarSelectionButtonPressed() {
    showProfilePanel(EditScreen, true);
    showProfilePanel(AvatarSelection, true);
    showProfilePanel(LogoSelection, false);
    showProfilePanel(MainEditingInfo, false);
    click();
}

// Previews a logo without storing it. A bad index is refused before selectedLogo changes, so
// ChooseLogo can't store an index that this method turned down.
void CompanyInfo::SelectLogo(int index) {
    if (index < 0 || index >= static_cast<int>(Logo_Sprites.size())) {
        kb::logWarning("CompanyInfo: there is no logo " + std::to_string(index));
        return;
    }
    selectedLogo = index;
    setSprite(Logo, Logo_Sprites[static_cast<size_t>(index)]);
}

// Works as SelectLogo does: the pending avatar and its preview change together, and the store
// stays as it was until ChooseAvatar.
void CompanyInfo::SelectAvatar(int index) {
    if (index < 0 || index >= static_cast<int>(Avatar_Sprites.size())) {
        kb::logWarning("CompanyInfo: there is no avatar " + std::to_string(index));
        return;
    }
    selectedAvatar = index;
    setSprite(Avatar, Avatar_Sprites[static_cast<size_t>(index)]);
}

void CompanyInfo::ChooseLogo() {
    // From here on the choice is permanent, and onUpdate picks it up for the menu on its next run.
    runtime().store().setInt(keys::SelectedLogo, selectedLogo);
    showProfilePanel(LogoSelection, false);
    showProfilePanel(MainEditingInfo, true);
    click();
}

void CompanyInfo::ChooseAvatar() {
    showProfilePanel(AvatarSelection, false);
    runtime().store().setInt(keys::SelectedAvatar, selectedAvatar);
    click();
}

void CompanyInfo::OnEndEditString_CompanyName() {
    kb::logInfo("On end edit string company name");
    // Typed text goes to the store as a bound value, whatever it holds.
    if (auto* field = companyName.get()) runtime().store().setString(keys::CompanyName, field->text());
}

void CompanyInfo::OnEndEditString_DriverName() {
    if (auto* field = DriverName.get()) runtime().store().setString(keys::DriverName, field->text());
}

// Leaves the profile for the starting screen and brings the panel's pictures up to date from the
// store. The names are checked last: only a complete profile also closes the editor and refreshes
// the name labels.
void CompanyInfo::Close() {
    showProfilePanel(Profile, false);
    if (auto* menu = MMSH.get()) {
        showProfilePanel(menu->StartingScreen, true);
        showProfilePanel(menu->MainMenu, false);
    }
    click();
    auto& store = runtime().store();
    setSprite(CompanyLogo, picture(Logo_Sprites, store.getInt(keys::SelectedLogo), "logo"));
    setSprite(DriverAvatar, picture(Avatar_Sprites, store.getInt(keys::SelectedAvatar), "avatar"));
    // What counts is the stored names, not what the fields hold, so an edit matters only once its
    // end-of-edit handler has run.
    if (profileIncomplete()) {
        showProfilePanel(Dialog, true);
        // Returning here keeps the editor's state as it is, so an open editor stays open with the
        // dialog shown.
        return;
    }
    showProfilePanel(EditScreen, false);
    setText(CompanyName, store.getString(keys::CompanyName));
    setText(OwnerName, store.getString(keys::DriverName));
}

// Derives the count from the number of unlocked levels, since the newest unlocked one is normally
// still to be played. With 5 unlocked the result is 4, or 5 when LastLevelCompleted is 1. The
// lower bound of 1 keeps an unset or zero count from giving -1.
int CompanyInfo::levelsCompleted() {
    auto& store = runtime().store();
    const int unlocked = std::max(1, store.getInt(keys::UnlockedLevelsCount));
    return unlocked - 1 + (store.getInt(keys::LastLevelCompleted) == 1 ? 1 : 0);
}

// Recomputes the figures from the store on each call, refreshing the islocked flags in vc on the
// way. It must run again after a purchase, because nothing here updates the labels by itself.
void CompanyInfo::CompanyStats() {
    int fleetValue = 0;
    const int busCount = static_cast<int>(vc.size());
    for (int i = 0; i < busCount; ++i) {
        FleetBus& bus = vc[static_cast<size_t>(i)];
        // With an empty lockPrefix the store is not asked, and the islocked value already in the
        // entry stands.
        if (!bus.lockPrefix.empty())  // a bus bought under any stored selection counts
            bus.islocked = !VehicleLockController::ownedInStore(runtime().store(), bus.lockPrefix, i, bus.price,
                                                                true, busCount);
        // Adds prices, not buses: owned buses at 2000 and 5000 beside a locked one at 8000 give
        // 7000, and that sum is what TotalVehicles shows.
        if (!bus.islocked) fleetValue += bus.price;
    }
    setText(TotalVehicles, std::to_string(fleetValue));
    setText(TotalLevels, std::to_string(levelsCompleted()));
    setText(TotalIncome, std::to_string(runtime().store().getInt(keys::TotalCoins)));
}

}  // namespace kerbside
