#pragma once
// The face of a cab dial: a pale disc with a dark ring, ticks round the
// needle's sweep (+120 to -120 degrees from straight up, as the dashboard
// turns it) and figures at the long ticks, drawn as bold seven-segment digits
// so the picture needs no font.

#include "platform/render/Texture.h"

namespace content {

struct CockpitDialScale {
    float maxValue = 140.f;
    float tickStep = 10.f;
    float figureStep = 20.f;
    float figureDivisor = 1.f;  ///< figures show value / divisor
};

/// A square texture (size × size) of the face; cached per scale by the caller.
kb::TexturePtr cockpitDialFace(const CockpitDialScale& scale, int size = 256);

}  // namespace content
