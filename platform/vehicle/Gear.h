#pragma once
// The gear positions of the vehicle package's automatic gearbox.

namespace kb {

/// Reverse, neutral (which is also park: the parking brake holds) and drive.
enum class Gear { Reverse, Neutral, Drive };

}  // namespace kb
