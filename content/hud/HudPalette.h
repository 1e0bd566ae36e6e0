#pragma once
// The driving screen's colours, shared by its panels (the gameplay HUD, the
// pump and service dialogs, the cockpit read-outs) so that they match.

#include "platform/math/Math.h"

namespace content::hud {

inline const kb::Color kPanel = kb::Color(0.08f, 0.1f, 0.14f, 0.82f);   ///< a read-out's backing
inline const kb::Color kDialog = kb::Color(0.12f, 0.16f, 0.22f, 0.95f);  ///< a dialog's card
inline const kb::Color kGo = kb::Color::rgb8(46, 160, 67);                ///< yes, go, ready
inline const kb::Color kStop = kb::Color::rgb8(200, 60, 50);              ///< no, stop, warning
inline const kb::Color kAmber = kb::Color::rgb8(240, 180, 40);            ///< a title or a figure to notice

}  // namespace content::hud
