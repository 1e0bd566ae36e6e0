/*
 * Applies the stored choices to the bus once, when the component starts. Each stored index is
 * checked against its list before use, and a bad one leaves that part of the bus as it was while
 * the rest is still applied.
 */
#include "garage/PlayerVehicleSettings.h"

#include <string>

#include "app/PreferenceKeys.h"
#include "level/GameplayController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/render/WorldLabel.h"

namespace kerbside {

namespace {
/// A stored index that is outside its list is a content error: logged, then skipped.
bool inRange(int i, size_t size, const char* what) {
    if (i >= 0 && static_cast<size_t>(i) < size) return true;
    kb::logError(std::string("PlayerVehicleSettings: stored ") + what + " " + std::to_string(i) + " is not in the list of " +
                 std::to_string(size));
    return false;
}
}  // namespace

void PlayerVehicleSettings::onStart() {
    auto& store = runtime().store();
    // The bus number selects the keys for pattern, colour and seat; the plate, company name and
    // logo are stored once for all buses.
    const int bus = store.getInt(keys::SelectedVehicle);
    if (auto* gp = GameplayController::inScene(runtime())) gpController = *gp;
    SelectedSkin = store.getInt(keys::Pattern(bus));
    // Only the chosen pattern is switched on. The others are not switched off here, so they keep
    // the state they already had.
    if (inRange(SelectedSkin, Patterns.size(), "pattern"))
        if (auto* p = Patterns[static_cast<size_t>(SelectedSkin)].get()) p->setActive(true);
    const int colour = store.getInt(keys::Color(bus));
    if (mat && inRange(colour, VehicleColors.size(), "colour")) mat->color = VehicleColors[static_cast<size_t>(colour)];
    const int seat = store.getInt(keys::Seat(bus));
    // The index is checked once, outside the loop, so a bad value logs one line however many seat
    // materials there are.
    if (inRange(seat, seatMat.size(), "seat"))
        for (auto& m : BusSeatMats)
            if (m) m->mainTexture = seatMat[static_cast<size_t>(seat)];
    const std::string plate = store.getString(keys::NumberPlate);
    for (auto& t : NumberPlate)
        if (auto* l = t.get()) l->text = plate;
    const std::string company = store.getString(keys::CompanyName);
    for (auto& t : CompanyName)
        if (auto* l = t.get()) l->text = company;
    if (auto* gp = gpController.get(); gp && store.hasKey(keys::SelectedLogo)) {  // no profile logo yet: none shown
        const int logo = store.getInt(keys::SelectedLogo);
        // The empty test comes first so that a bus with no logo places logs no error.
        if (!LogoImage.empty() && inRange(logo, gp->Company_Logo.size(), "logo"))
            for (auto& i : LogoImage)
                if (auto* img = i.get()) img->sprite = gp->Company_Logo[static_cast<size_t>(logo)];
    }
}

}  // namespace kerbside
