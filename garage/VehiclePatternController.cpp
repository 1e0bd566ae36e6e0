/*
 * Turns taps in the livery, seat and plate panels into changes on the buses. A tap handler
 * remembers the index, changes the stored bus at once, moves the highlight and refreshes the
 * tapped item's lock. The select handlers write the remembered index to the store, and the back
 * handlers run the stored index through the same tap handler. Both kinds of purchase go through
 * buyItem(). Plate text is read from the store for each bus, so it has to be stored before the
 * buses are refreshed.
 */
#include "garage/VehiclePatternController.h"

#include <string>

#include "app/PreferenceKeys.h"
#include "garage/VehicleLockController.h"
#include "garage/VehicleSpecifications.h"
#include "garage/VehiclesColorController.h"
#include "garage/VehiclesController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/WorldLabel.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/Widgets.h"

namespace kerbside {

namespace {

bool inList(int i, size_t size) { return i >= 0 && static_cast<size_t>(i) < size; }

void showHover(VehicleLockController* lock, bool visible) {
    if (lock)
        if (auto* h = lock->hover.get()) h->setActive(visible);
}

/// Whether a plate text has anything to show (spaces alone do not).
bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

const kb::OperationTable& VehiclePatternController::operations() const {
    using C = VehiclePatternController;
    // Built on the first call and shared by all instances, so an entry cannot depend on one
    // object's state.
    static const auto table = kb::OperationTable::of<C>({
        {"SetSkinDesign", &C::SetSkinDesign},
        {"Hover", &C::Hover},
        {"SelectPattern", &C::SelectPattern},
        {"Buy", &C::Buy},
        {"BackFromSkinDesigns", &C::BackFromSkinDesigns},
        {"SelectSeatTexture", &C::SelectSeatTexture},
        {"SelectSeat", &C::SelectSeat},
        {"Buy_Seat", &C::Buy_Seat},
        {"BackFromSeatTextures", &C::BackFromSeatTextures},
        {"OnEndEdit_NoPlate", &C::OnEndEdit_NoPlate},
        {"VehiclesNoPlateSettings", &C::VehiclesNoPlateSettings},
        {"NumberPlateSettings", &C::NumberPlateSettings},
    });
    return table;
}

// Runs after the garage controller and the paint controller have started
// (they sit before it on the showroom), so the stored colour is on the bus.
void VehiclePatternController::onStart() {
    auto& store = runtime().store();
    if (!store.hasKey(keys::NumberPlate)) store.setString(keys::NumberPlate, "1234");
    NumberPlateText = store.getString(keys::NumberPlate);
    if (auto* field = NumberPlate.get()) field->setText(NumberPlateText, false);
    // The default plate must already be stored at this point, because the refresh reads the store
    // and not NumberPlateText.
    VehiclesNoPlateSettings();
    const int s = storedBus();
    SelectSeatTexture(store.getInt(keys::Seat(s)));
    // A pattern above 0 replaces the stored paint on the first body material, so this has to
    // follow the paint controller's start or the paint would cover it.
    SetSkinDesign(store.getInt(keys::Pattern(s)));
}

int VehiclePatternController::storedBus() const { return runtime().store().getInt(keys::SelectedVehicle); }

// An index outside the garage is logged, while an empty handle or a bus without the component
// gives null without a message. Callers must test the result either way.
VehicleSpecifications* VehiclePatternController::bus() const {
    auto* garage = vehicleController.get();
    const int s = storedBus();
    if (!garage || !inList(s, garage->Vehicles.size())) {
        kb::logError("VehiclePatternController: stored bus " + std::to_string(s) + " is not in the garage");
        return nullptr;
    }
    kb::GameObject* go = garage->Vehicles[static_cast<size_t>(s)].get();
    return go ? go->getComponent<VehicleSpecifications>() : nullptr;
}

// Null stands for a bad index, an empty handle or a button without a lock, so callers need a
// single test.
VehicleLockController* VehiclePatternController::lockOf(const std::vector<kb::Handle<kb::GameObject>>& buttons, int index) {
    if (!inList(index, buttons.size())) return nullptr;
    kb::GameObject* go = buttons[static_cast<size_t>(index)].get();
    return go ? go->getComponent<VehicleLockController>() : nullptr;
}

void VehiclePatternController::closeMenu(int i) {
    if (auto* garage = vehicleController.get()) garage->CloseMenu(i);
}

void VehiclePatternController::buyItem(VehicleLockController* lock) {
    if (!lock) return;
    // Coins equal to the price are enough: 300 coins buy an item at 300, while 299 open the dialog
    // and leave the store untouched.
    if (runtime().store().getInt(keys::TotalCoins) < lock->price) {
        if (auto* garage = vehicleController.get())
            if (auto* dialog = garage->NotEnoughCoinsDialog.get()) dialog->setActive(true);
        return;
    }
    // This records ownership only. The item becomes the bus's stored choice when the panel's
    // select handler runs.
    lock->Purchase();
}

// --- Livery patterns ---------------------------------------------------------

void VehiclePatternController::SetSkinDesign(int index) {
    // Buy() and SelectPattern() take their index from this field, so it follows each tap.
    selectedPattern = index;
    VehicleSpecifications* specs = bus();
    // All liveries go off before one goes on, so at most one shows, and an index outside the list
    // leaves the bus with none.
    if (specs)
        for (auto& p : specs->Patterns)
            if (auto* go = p.get()) go->setActive(false);
    // Done before the null check, so the button is still highlighted and its lock refreshed when
    // the bus has no record.
    Hover(index);
    if (!specs) return;
    if (!inList(index, specs->Patterns.size())) {
        kb::logError("VehiclePatternController: pattern " + std::to_string(index) + " is not in the bus's list of " +
                     std::to_string(specs->Patterns.size()));
        return;
    }
    if (auto* go = specs->Patterns[static_cast<size_t>(index)].get()) go->setActive(true);
    // Only the first body material takes the pattern's colour.
    auto* paint = vehicleMaterials.get();
    const int s = storedBus();
    if (!paint || !inList(s, paint->vehicleMaterials.size())) return;
    auto& materials = paint->vehicleMaterials[static_cast<size_t>(s)].bodyMaterials;
    if (materials.empty() || !materials.front()) return;
    // Pattern 2 takes colorCodes[2], but pattern 0 means the player's own paint and falls through
    // to the stored colour. Going from 2 back to 0 therefore removes the colour that pattern 2 put
    // on.
    if (index != 0) {
        if (inList(index, specs->colorCodes.size())) materials.front()->color = specs->colorCodes[static_cast<size_t>(index)];
        else kb::logError("VehiclePatternController: the bus has no colour for pattern " + std::to_string(index));
        return;
    }
    const int colour = runtime().store().getInt(keys::Color(s));
    if (inList(colour, paint->VehicleColors.size())) materials.front()->color = paint->VehicleColors[static_cast<size_t>(colour)];
    else kb::logError("VehiclePatternController: stored colour " + std::to_string(colour) + " is not in the paint list");
}

void VehiclePatternController::Hover(int index) {
    for (size_t i = 0; i < Patterns_Button.size(); ++i) showHover(lockOf(Patterns_Button, static_cast<int>(i)), false);
    if (VehicleLockController* lock = lockOf(Patterns_Button, index)) {
        showHover(lock, true);
        // Ownership is kept per bus, so the lock is evaluated again for the bus stored now; its
        // last result may belong to another bus.
        lock->Unlock();
    }
}

void VehiclePatternController::SelectPattern() {
    closeMenu(0);
    runtime().store().setInt(keys::Pattern(storedBus()), selectedPattern);
}

void VehiclePatternController::Buy() { buyItem(lockOf(Patterns_Button, selectedPattern)); }

void VehiclePatternController::BackFromSkinDesigns() {
    // Going through the tap handler brings back the livery, the first material's colour, the
    // highlight and selectedPattern together.
    SetSkinDesign(runtime().store().getInt(keys::Pattern(storedBus())));
    closeMenu(0);
}

// --- Seat fabrics ------------------------------------------------------------

void VehiclePatternController::SelectSeatTexture(int i) {
    for (size_t k = 0; k < Seat_Buttons.size(); ++k) showHover(lockOf(Seat_Buttons, static_cast<int>(k)), false);
    selectedSeatPattern = i;
    // The highlights are already cleared here, so a bad index leaves no button lit and the
    // previous fabric on the seats.
    if (!inList(i, seatPatterns.size())) {
        kb::logError("VehiclePatternController: seat fabric " + std::to_string(i) + " is not in the list of " +
                     std::to_string(seatPatterns.size()));
        return;
    }
    // A bus without a record or a seat material only misses the texture; the highlight and lock
    // below are still updated.
    if (VehicleSpecifications* specs = bus(); specs && specs->seatMat)
        specs->seatMat->mainTexture = seatPatterns[static_cast<size_t>(i)];
    if (VehicleLockController* lock = lockOf(Seat_Buttons, i)) {
        showHover(lock, true);
        // The seat's own lock state, so the panel's buy and select buttons are this seat's.
        lock->Unlock();
    }
}

void VehiclePatternController::SelectSeat() {
    VehicleLockController* lock = lockOf(Seat_Buttons, selectedSeatPattern);
    // Refreshed first so that the test below sees the stored keys for the current bus. A button
    // without a lock counts as not owned, and nothing is stored for it.
    if (lock) lock->Unlock();
    if (!lock || lock->islocked) {
        // Only an owned fabric can be fitted: a locked one is bought first.
        kb::logInfo("VehiclePatternController: seat fabric " + std::to_string(selectedSeatPattern) +
                    " is not owned for bus " + std::to_string(storedBus()) + "; not selected");
        return;
    }
    runtime().store().setInt(keys::Seat(storedBus()), selectedSeatPattern);
    closeMenu(3);
}

void VehiclePatternController::Buy_Seat() { buyItem(lockOf(Seat_Buttons, selectedSeatPattern)); }

void VehiclePatternController::BackFromSeatTextures() {
    // Runs before the panel closes and resets selectedSeatPattern too, so a later Buy_Seat() acts
    // on the fitted fabric and not on an abandoned preview.
    SelectSeatTexture(runtime().store().getInt(keys::Seat(storedBus())));
    closeMenu(3);
}

// --- Number plate ------------------------------------------------------------

void VehiclePatternController::NumberPlateSettings(int i) {
    auto* garage = vehicleController.get();
    if (!garage || !inList(i, garage->Vehicles.size())) return;
    kb::GameObject* go = garage->Vehicles[static_cast<size_t>(i)].get();
    auto* specs = go ? go->getComponent<VehicleSpecifications>() : nullptr;
    if (!specs) return;
    // Read from the store each time, so edited text reaches the bodies only after it has been
    // stored.
    const std::string plate = runtime().store().getString(keys::NumberPlate);
    if (auto* front = specs->FrontNumberPlate.get()) front->text = plate;
    if (auto* back = specs->BackNumberPlate.get()) back->text = plate;
}

void VehiclePatternController::VehiclesNoPlateSettings() {
    if (auto* garage = vehicleController.get())
        for (size_t i = 0; i < garage->Vehicles.size(); ++i) NumberPlateSettings(static_cast<int>(i));
}

void VehiclePatternController::OnEndEdit_NoPlate() {
    auto& store = runtime().store();
    auto* field = NumberPlate.get();
    // The field's whole value, not the part its label happens to show.
    std::string typed = field ? field->text() : NumberPlateText;
    if (blank(typed)) {
        // Nothing is written in this branch: the field and NumberPlateText both return to the
        // stored plate.
        const std::string kept = store.getString(keys::NumberPlate);
        kb::logInfo("VehiclePatternController: an empty number plate is not stored; the buses keep \"" + kept + "\"");
        if (field) field->setText(kept, false);
        NumberPlateText = kept;
    } else {
        // The limit is applied before storing, so the field, the store and the buses agree:
        // "ABCDEFGHIJKL" has 12 characters and becomes "ABCDEFGHIJ".
        if (kb::utf8::length(typed) > MaxPlateCharacters) {
            typed = std::string(kb::utf8::prefix(typed, MaxPlateCharacters));
            kb::logInfo("VehiclePatternController: a plate shows at most " + std::to_string(MaxPlateCharacters) +
                        " characters; stored \"" + typed + "\"");
            if (field) field->setText(typed, false);
        }
        NumberPlateText = typed;
        store.setString(keys::NumberPlate, NumberPlateText);  // a bound value, whatever was typed
    }
    // Both branches meet here with the final text in the store, which the refresh depends on. The
    // panel then closes whether the entry was kept, cut or refused.
    VehiclesNoPlateSettings();
    closeMenu(4);
}

}  // namespace kerbside
