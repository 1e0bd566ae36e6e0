/*
 * Copies one frame's drawing inputs out of the runtime's components, without any OpenGL calls.
 * Each gathering function walks the components of one type, drops those that cannot contribute and
 * returns the rest; nothing is kept between calls. The cameras come back as raw pointers into the
 * scene, so they are valid only while their components live.
 */
#include "frontend/render/SceneGather.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Light.h"

namespace kb::frontend {

namespace {

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

std::vector<Camera*> camerasInDrawOrder(Runtime& runtime) {
    std::vector<Camera*> cameras;
    for (Camera* c : runtime.componentsOfType<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    // A stable sort keeps cameras of equal depth in the order the runtime lists them.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

std::vector<DrawItem> gatherRenderers(Runtime& runtime) {
    std::vector<DrawItem> items;
    for (MeshRenderer* r : runtime.componentsOfType<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh || r->mesh->indices.empty()) continue;
        // Only the first material is used; an empty list gives null.
        items.push_back({r->mesh, r->materials.empty() ? nullptr : r->materials.front(),
                         r->transform().localToWorldMatrix(), r, r->lifeToken()});
    }
    return items;
}

LightingState gatherLighting(Runtime& runtime) {
    LightingState s;
    const RenderSettings& settings = runtime.get<RenderSettings>();
    s.ambient = rgb(settings.ambient);
    s.fog = settings.fog;
    s.fogMode = settings.fogMode;
    s.fogColor = rgb(settings.fogColor);
    s.fogDensity = settings.fogDensity;
    s.fogStart = settings.fogStart;
    s.fogEnd = settings.fogEnd;
    s.sky = settings.sky;
    for (Light* light : runtime.componentsOfType<Light>()) {
        if (!light->enabled()) continue;
        // A negative intensity counts as black instead of subtracting light.
        Vec3 color = rgb(light->color) * std::max(light->intensity, 0.f);
        if (light->type == LightType::Directional) {
            // Further directional lights are dropped, not added to the sun.
            if (s.hasSun) continue;
            s.hasSun = true;
            s.sunDirection = glm::normalize(light->transform().forward());
            s.sunColor = color;
        } else if (s.points.size() < kMaxPointLights) {
            // Lights of any other type land here as point lights. Once kMaxPointLights are taken
            // the rest are left out in listing order, however near they are.
            s.points.push_back({light->transform().position(), color, std::max(light->range, 0.01f)});
        }
    }
    return s;
}

}  // namespace kb::frontend
