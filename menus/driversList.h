#pragma once
// One driver of the company's roster as the scene lists it. Hiring keeps no
// state and charges nothing, so no code reads these records; they describe
// the roster entries.

#include <string>

#include "platform/render/Texture.h"

namespace kerbside {

struct driversList {
    kb::SpritePtr Avatar;
    std::string DriverName;
    int price = 0;
    std::string status;
};

}  // namespace kerbside
