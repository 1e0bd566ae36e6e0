#pragma once
// The garage's number-plate panel (menu 4): a text field holding the plate
// every bus carries; ending the edit (or SAVE) stores it and closes the panel.

namespace kb {
class Runtime;
class Transform;
}  // namespace kb

namespace kerbside {
class VehiclePatternController;
class VehiclesController;
}  // namespace kerbside

namespace content {

/// The plate field's object name (tests and the window test type into it).
inline constexpr const char* kPlateField = "NumberPlateField";

void buildPlatePanel(kb::Runtime& rt, kb::Transform& garagePanel, kerbside::VehiclesController& vehicles,
                     kerbside::VehiclePatternController& looks);

}  // namespace content
