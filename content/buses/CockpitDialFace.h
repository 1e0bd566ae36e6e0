#pragma once
// The face of a cab dial: a pale disc with a dark ring, ticks round the
// needle's sweep (+120 to -120 degrees from straight up, as the dashboard
// turns it) and figures at the long ticks, drawn as bold seven-segment digits
// so the picture needs no font.

#include <vector>

#include "platform/render/Texture.h"

namespace content {

struct CockpitDialScale {
    float maxValue = 140.f;
    float tickStep = 10.f;
    float figureStep = 20.f;
    float figureDivisor = 1.f;  ///< figures show value / divisor
};

/// One straight ink line on the face, in pixels (x rightward, y downward as
/// the texture's rows run), with its half width.
struct CockpitDialStroke {
    float x0, y0, x1, y1;
    float halfWidth;
};

/// The ticks and figures' segments of a face of `size` pixels.
std::vector<CockpitDialStroke> cockpitDialStrokes(const CockpitDialScale& scale, int size);

/// How much ink a pixel centre at (x, y) takes from one stroke: 1 within its
/// half width, fading to 0 over the next half pixel.
float cockpitDialInk(const CockpitDialStroke& stroke, float x, float y);

/// A square texture (size × size) of the face; cached per scale by the caller.
kb::TexturePtr cockpitDialFace(const CockpitDialScale& scale, int size = 256);

}  // namespace content
