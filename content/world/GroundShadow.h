#pragma once
// Marks a contact-shadow renderer and shows it only while the graphics
// quality allows shadows: the lowest levels (the slowest machines) draw none.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/MeshRenderer.h"

namespace content {

/// The lowest graphics-quality level ("Medium" of the shipped list) that draws contact shadows.
inline constexpr int kShadowsFromQuality = 2;

class GroundShadow : public kb::Component {
    KB_COMPONENT(GroundShadow)
    KB_DRAWING_ONLY
public:
    kb::Handle<kb::MeshRenderer> shadow;

    /// Whether shadows are drawn at this graphics-quality level.
    static bool drawnAt(int qualityLevel) { return qualityLevel >= kShadowsFromQuality; }

protected:
    void onEnable() override { apply(); }
    void onUpdate() override;

private:
    void apply();
    int appliedVersion_ = -1;
};

}  // namespace content
