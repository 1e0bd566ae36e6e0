#pragma once
// What the world pass draws this frame, read from the scene: the cameras in
// drawing order, the renderers with their world matrices, and the lighting.
// Plain data, so it is tested without a window.

#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace kb {
class Runtime;
}

namespace kb::frontend {

/// One renderer to draw: its mesh, main material and world matrix.
struct DrawItem {
    MeshPtr mesh;
    MaterialPtr material;  ///< may be null: drawn in plain white
    Mat4 model{1.f};
    const void* source = nullptr;  ///< the renderer, to follow it across frames (never dereferenced)
    std::weak_ptr<void> life;       ///< the renderer's life token: tells a new renderer at an old address
};

struct PointLightState {
    Vec3 position{0, 0, 0};
    Vec3 color{1, 1, 1};  ///< colour × intensity
    float range = 10.f;
};

/// The lights and atmosphere of the scene for one frame.
struct LightingState {
    bool hasSun = false;
    Vec3 sunDirection{0, -1, 0};  ///< the way the sunlight travels
    Vec3 sunColor{0, 0, 0};       ///< colour × intensity
    Vec3 ambient{0.4f, 0.4f, 0.4f};
    std::vector<PointLightState> points;  ///< at most kMaxPointLights
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Vec3 fogColor{0.7f, 0.7f, 0.7f};
    float fogDensity = 0.01f, fogStart = 0, fogEnd = 1;
    SkySettings sky;
};

inline constexpr size_t kMaxPointLights = 8;

/// Enabled cameras on active objects in ascending depth (ties: creation order).
std::vector<Camera*> camerasInDrawOrder(Runtime& runtime);
/// Every enabled renderer on an active object that has a mesh.
std::vector<DrawItem> gatherRenderers(Runtime& runtime);
/// The first active directional light as the sun, point lights, ambient, fog, sky.
LightingState gatherLighting(Runtime& runtime);

}  // namespace kb::frontend
