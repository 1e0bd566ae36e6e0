#pragma once
// Contact shadows: soft dark patches on the ground under the bus, people,
// trees and along the foot of buildings, so that objects sit on the ground.
// They are see-through geometry in one shared material (black, its alpha a
// falloff painted into a small texture), cheap on the software renderer where
// a shadow map is not; static ones are merged into one mesh for the city.

#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace content {

/// How dark a shadow is at its core.
enum class ShadowStrength { Light, Medium, Dark };

/// The one material of every contact shadow.
const kb::MaterialPtr& contactShadowMaterial();

/// Adds a soft-edged rectangle lying flat at centre.y: turned by yawDegrees
/// about the vertical, dark over halfSize (when `filled`; a building covers
/// its own footprint) and fading to nothing `spread` metres beyond its edges.
/// cornerSegments rounds each corner (1 cuts it straight).
void addSoftRect(kb::Mesh& mesh, const kb::Vec3& centre, const kb::Vec2& halfSize, float yawDegrees, float spread,
                 ShadowStrength strength, bool filled = true, int cornerSegments = 4);

/// Adds a soft round patch lying flat at centre.y, darkest in the middle and
/// clear at `radius`: a fan of `segments` triangles, the cheapest shadow.
void addSoftDisc(kb::Mesh& mesh, const kb::Vec3& centre, float radius, ShadowStrength strength, int segments = 8);

/// Height above the surface below at which shadows lie: over the road's
/// paint (kept a little under it), well under any wheel or foot.
inline constexpr float kShadowLift = 0.012f;

}  // namespace content
