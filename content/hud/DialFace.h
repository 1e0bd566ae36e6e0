#pragma once
// A round gauge for the driving screen: a dark face with a rim, ticks and
// figures around the sweep, a caption and a needle that the vehicle package
// turns about the centre.

#include <string>

#include "content/hud/UiKit.h"

namespace content {

/// What a dial shows. The needle points at zeroAngle for 0 and at fullAngle
/// for maxValue (degrees about z, counter-clockwise from straight up, as the
/// dashboard inputs turn it).
struct DialScale {
    float maxValue = 140.f;
    float tickStep = 10.f;    ///< a short tick every step
    float figureStep = 20.f;  ///< a long tick and a figure every step
    float figureDivisor = 1.f;  ///< figures show value / divisor (rpm in thousands)
    float zeroAngle = 120.f;
    float fullAngle = -120.f;
    std::string caption;
};

/// Builds the dial under parent at place (a square reads best) and returns its needle.
kb::GameObject& buildDialFace(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const ui::Place& place,
                              const DialScale& scale);

}  // namespace content
