#include "frontend/render/WorldRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "frontend/HeapTrim.h"
#include "frontend/render/CameraMatrices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kb::frontend {

namespace {

const char* kWorldVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 aColor;  // the material colour: per instance, or per vertex in merged meshes
uniform mat4 uViewProjection;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vColor = aColor;
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUv = aUv * uUvScale + uUvOffset;
    gl_Position = uViewProjection * world;
}
)";

const char* kWorldFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform int uTransparent;
uniform vec3 uAmbient;
uniform int uHasSun;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
#if POINT_LIGHTS > 0
uniform int uPointCount;  // lights in use, at most POINT_LIGHTS
uniform vec3 uPointPosition[POINT_LIGHTS];
uniform vec3 uPointColor[POINT_LIGHTS];
uniform float uPointRange[POINT_LIGHTS];
#endif
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // density, start, end (fog: 0 none, 1 linear, 2 exp, 3 exp squared)
void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    // Opaque materials treat see-through texels as cut out (markers, icons on quads).
#ifdef CUTOUT
    if (uTransparent == 0 && base.a < 0.5) discard;
#endif
    vec3 color = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = uAmbient;
        if (uHasSun != 0) light += uSunColor * max(dot(n, -uSunDirection), 0.0);
#if POINT_LIGHTS > 0
        for (int i = 0; i < POINT_LIGHTS; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPosition[i] - vWorld;
            float dist = length(d);
            float fade = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
            light += uPointColor[i] * fade * fade * max(dot(n, d / max(dist, 1e-4)), 0.0);
        }
#endif
        color *= light;
    }
    color += uEmission;
#if FOG_MODE != 0
    float dist = length(vWorld - uCameraPosition);
#if FOG_MODE == 1
    float f = (uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4);
#elif FOG_MODE == 2
    float f = exp(-uFogParams.x * dist);
#else
    float f = exp(-(uFogParams.x * dist) * (uFogParams.x * dist));
#endif
    color = mix(uFogColor, color, clamp(f, 0.0, 1.0));
#endif
    fragColor = vec4(color, uTransparent != 0 ? base.a : 1.0);
}
)";

constexpr int kFloatsPerInstance = 16 + 9 + 4;  // model, normal matrix, colour
static_assert(kColouredFloatsPerVertex == kBatchFloatsPerVertex, "merged vertices as uploaded");

}  // namespace

WorldRenderer::~WorldRenderer() = default;

bool WorldRenderer::init(std::string& error) {
    // The usual variants up front, so a shader error shows at start-up.
    if (!program(false, 0, 0, error) || !program(true, 0, 0, error)) return false;
    if (!sky_.init(error)) return false;
    if (!particles_.init(error)) return false;
    if (!labels_.init(error)) return false;
    return true;
}

int WorldRenderer::variantKey(bool cutout, bool lit, int fogMode) {
    return (cutout ? 1 : 0) | (fogMode << 1) | ((lit ? 1 : 0) << 3);
}

GlProgram* WorldRenderer::program(bool cutout, int pointLights, int fogMode, std::string& error) {
    // Only "no point lights" and "some" are separate shaders: the count itself
    // is a uniform, so a light switching on mid-level never waits for a compile
    // (tens of milliseconds on the software rasteriser). The loop stops at the
    // count, which is the same for every pixel, so unused slots cost nothing.
    const bool lit = pointLights > 0;
    const int key = variantKey(cutout, lit, fogMode);
    auto it = programs_.find(key);
    if (it != programs_.end()) return it->second.get();
    // The fog mode is compiled in: non-uniform branches cost both sides there.
    auto started = std::chrono::steady_clock::now();
    std::string source = "#version 330 core\n#define POINT_LIGHTS " + std::to_string(lit ? kMaxPointLights : 0) +
                         "\n#define FOG_MODE " + std::to_string(fogMode) + "\n" + (cutout ? "#define CUTOUT\n" : "") +
                         kWorldFragment;
    auto built = std::make_unique<GlProgram>();
    if (!built->build(kWorldVertex, source.c_str(), error)) return nullptr;
    built->use();
    glUniform1i(built->uniform("uTexture"), 0);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char line[96];
    std::snprintf(line, sizeof line, "world shader (fog %d, %s, %s) compiled in %.1f ms", fogMode,
                  lit ? "point lights" : "no point lights", cutout ? "cutout" : "opaque", ms);
    logVerbose(line);
    compiledVariant_ = true;
    return programs_.emplace(key, std::move(built)).first->second.get();
}

bool WorldRenderer::selectVariants(const LightingState& lighting) {
    std::string error;
    int fogMode = !lighting.fog ? 0 : lighting.fogMode == FogMode::Linear ? 1 : lighting.fogMode == FogMode::Exponential ? 2 : 3;
    int points = static_cast<int>(lighting.points.size());
    if (!programs_.count(variantKey(false, points > 0, fogMode)) || !programs_.count(variantKey(true, points > 0, fogMode))) {
        // A pair about to be compiled: the variants this frame will not draw
        // go first and the heap gives back its free pages, so the compiler's
        // scratch reuses them instead of piling onto the old pair (the peak of
        // a level whose rain brings in the point-light pair).
        glUseProgram(0);
        const int keep[] = {variantKey(false, points > 0, fogMode), variantKey(true, points > 0, fogMode)};
        for (auto it = programs_.begin(); it != programs_.end();)
            it = it->first == keep[0] || it->first == keep[1] ? std::next(it) : programs_.erase(it);
        releaseFreeHeapPages();
    }
    plain_ = program(false, points, fogMode, error);
    cutout_ = program(true, points, fogMode, error);
    if (compiledVariant_) {
        // A variant made mid-run (fog or point lights came on): the
        // compiler's built-in functions go back as after start-up (see WindowApp).
        glReleaseShaderCompiler();
        compiledVariant_ = false;
        stats_.compiledShaders = true;
        // The variants this frame does not draw go too: the software
        // rasteriser keeps each program's compiled code for every way it was
        // drawn (about 5 MiB for the plain pair in a fog level). A scene that
        // needs one again compiles it, under the loading cover where it has one.
        for (auto it = programs_.begin(); it != programs_.end();)
            it = it->second.get() == plain_ || it->second.get() == cutout_ ? std::next(it) : programs_.erase(it);
    }
    if (!plain_ || !cutout_) {
        if (reportedShaderError_.insert(error).second) logError("world shader: " + error);
        return false;
    }
    return true;
}

void WorldRenderer::setLighting(GlProgram& program, const LightingState& l, const Vec3& cam) {
    glUniform3f(program.uniform("uAmbient"), l.ambient.x, l.ambient.y, l.ambient.z);
    glUniform1i(program.uniform("uHasSun"), l.hasSun ? 1 : 0);
    glUniform3f(program.uniform("uSunDirection"), l.sunDirection.x, l.sunDirection.y, l.sunDirection.z);
    glUniform3f(program.uniform("uSunColor"), l.sunColor.x, l.sunColor.y, l.sunColor.z);
    int count = static_cast<int>(std::min(l.points.size(), kMaxPointLights));
    glUniform1i(program.uniform("uPointCount"), count);
    for (int i = 0; i < count; ++i) {
        const PointLightState& p = l.points[static_cast<size_t>(i)];
        char name[32];
        std::snprintf(name, sizeof name, "uPointPosition[%d]", i);
        glUniform3f(program.uniform(name), p.position.x, p.position.y, p.position.z);
        std::snprintf(name, sizeof name, "uPointColor[%d]", i);
        glUniform3f(program.uniform(name), p.color.x, p.color.y, p.color.z);
        std::snprintf(name, sizeof name, "uPointRange[%d]", i);
        glUniform1f(program.uniform(name), p.range);
    }
    glUniform3f(program.uniform("uCameraPosition"), cam.x, cam.y, cam.z);
    glUniform3f(program.uniform("uFogColor"), l.fogColor.x, l.fogColor.y, l.fogColor.z);
    glUniform3f(program.uniform("uFogParams"), l.fogDensity, l.fogStart, l.fogEnd);
}

std::vector<std::pair<Vec3, float>> WorldRenderer::updateBatches(const std::vector<DrawItem>& items, GpuCache& cache) {
    // Still renderers are drawn merged; only the others need their own mesh on the GPU.
    std::vector<std::pair<Vec3, float>> bounds(items.size());
    for (size_t i = 0; i < items.size(); ++i) bounds[i] = cache.meshBounds(items[i].mesh);
    if (batching_) {
        // Each rebuilt batch goes to the GPU at once and its vertices are
        // freed, so only one batch's worth is ever held twice.
        batcher_.update(items, bounds, [&](size_t b) {
            const MergedBatch& batch = batcher_.batches()[b];
            batchMeshes_.mesh(b, batch.version, batch.vertices, batch.indices, batch.centre, batch.radius);
            batcher_.releaseData(b);
        });
    } else if (!batcher_.batches().empty()) {
        batcher_.clear();
        batchMeshes_.clear();
    }
    return bounds;
}

void WorldRenderer::prepare(Runtime& runtime, GpuCache& cache, const std::function<bool()>& timeLeft) {
    stats_ = {};
    if (camerasInDrawOrder(runtime).empty()) return;
    // The batcher sees every frame, so renderers settle and merge while hidden.
    const std::vector<DrawItem> items = gatherRenderers(runtime);
    const std::vector<std::pair<Vec3, float>> bounds = updateBatches(items, cache);
    // The shaders for the scene's fog and lights are compiled while hidden,
    // on a frame with time to spare (not the one that shows the cover).
    if (!timeLeft()) return;
    selectVariants(gatherLighting(runtime));
    // Then, while time is left, the textures the first visible frame would
    // paint and upload: the batches', then the single renderers'. Single
    // meshes wait for that frame: most renderers are merged by then, and a
    // copy made now would only be released again.
    for (const MergedBatch& batch : batcher_.batches()) {
        if (!batch.live || !batch.material || !batch.material->mainTexture) continue;
        if (!timeLeft()) return;
        cache.texture(batch.material->mainTexture);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (batcher_.inBatch(i) || bounds[i].second < 0 || !items[i].material || !items[i].material->mainTexture) continue;
        if (!timeLeft()) return;
        cache.texture(items[i].material->mainTexture);
    }
}

bool WorldRenderer::render(Runtime& runtime, GpuCache& cache, int width, int height) {
    stats_ = {};
    instanceBuffers_.beginFrame();
    particles_.beginFrame();
    labels_.beginFrame(runtime);
    std::vector<Camera*> cameras = camerasInDrawOrder(runtime);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, height);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cameras.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return false;
    }
    std::vector<DrawItem> items = gatherRenderers(runtime);
    LightingState lighting = gatherLighting(runtime);
    std::vector<std::pair<Vec3, float>> bounds = updateBatches(items, cache);
    const std::vector<MergedBatch>& batches = batcher_.batches();

    // Per item: the normal matrix once, not per camera. Merged batches come
    // after the items, drawn with the identity (their vertices are in world space).
    const size_t count = items.size() + batches.size();
    std::vector<glm::mat4> models(count, glm::mat4(1.f));
    std::vector<glm::mat3> normalMatrices(count, glm::mat3(1.f));
    std::vector<Vec3> worldCentres(count);
    std::vector<float> worldRadii(count);
    std::vector<float> detailRadii(count);
    std::vector<const GpuMesh*> meshes(count, nullptr);
    std::vector<const Material*> materials(count, nullptr);
    std::vector<int> itemCounts(count, 1);
    std::vector<char> mirrored(count, 0);
    std::vector<char> drawable(count, 0);  // has triangles: a batch, or a renderer drawn with its own mesh
    std::vector<const Mesh*> mergedAway;
    for (size_t i = 0; i < items.size(); ++i) {
        if (batcher_.inBatch(i)) {
            mergedAway.push_back(items[i].mesh.get());
            continue;
        }
        // Culled by the mesh's bounds; its GPU copy is made when a camera first draws it.
        if (bounds[i].second < 0) continue;
        drawable[i] = 1;
        materials[i] = items[i].material ? items[i].material.get() : &defaultMaterial_;
        models[i] = items[i].model;
        glm::mat3 m3(items[i].model);
        mirrored[i] = glm::determinant(m3) < 0;
        normalMatrices[i] = glm::transpose(glm::inverse(m3));
        worldCentres[i] = Vec3(items[i].model * Vec4(bounds[i].first, 1.f));
        float scale = std::max({glm::length(m3[0]), glm::length(m3[1]), glm::length(m3[2])});
        worldRadii[i] = bounds[i].second * scale;
        detailRadii[i] = worldRadii[i];
    }
    for (size_t b = 0; b < batches.size(); ++b) {
        const MergedBatch& batch = batches[b];
        const size_t k = items.size() + b;
        meshes[k] = batchMeshes_.mesh(b, batch.version, batch.vertices, batch.indices, batch.centre, batch.radius);
        if (!meshes[k]) continue;
        drawable[k] = 1;
        materials[k] = batch.material.get();
        worldCentres[k] = batch.centre;
        worldRadii[k] = batch.radius;
        detailRadii[k] = batch.largestItemRadius;
        itemCounts[k] = batch.items;
    }
    // Materials that differ only in colour draw in one run: the colour is instance data.
    std::map<StaticBatcher::LookKey, const Material*> lookOwners;
    std::vector<const Material*> looks(count, nullptr);
    for (size_t i = 0; i < count; ++i)
        if (materials[i]) looks[i] = lookOwners.try_emplace(StaticBatcher::lookOf(*materials[i]), materials[i]).first->second;

    // A mesh drawn only merged keeps no second copy on the GPU (the software
    // renderer's buffers are this process's memory).
    // A mesh that a single renderer still draws keeps its copy.
    std::sort(mergedAway.begin(), mergedAway.end());
    mergedAway.erase(std::unique(mergedAway.begin(), mergedAway.end()), mergedAway.end());
    std::vector<const Mesh*> drawnSingle;
    for (size_t i = 0; i < items.size(); ++i)
        if (drawable[i]) drawnSingle.push_back(items[i].mesh.get());
    std::sort(drawnSingle.begin(), drawnSingle.end());
    for (const Mesh* m : mergedAway)
        if (!std::binary_search(drawnSingle.begin(), drawnSingle.end(), m)) cache.releaseMesh(m);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW);  // see Primitives.h: clockwise on screen faces the viewer
    std::vector<Instance> opaque, transparent;
    for (Camera* camera : cameras) {
        auto [vx, vy, vw, vh] = viewportPixels(*camera, width, height);
        if (vw <= 0 || vh <= 0) continue;
        ++stats_.cameras;
        glViewport(vx, vy, vw, vh);
        glScissor(vx, vy, vw, vh);
        glDepthMask(GL_TRUE);
        if (camera->clear == CameraClear::SolidColor) {
            const Color& b = camera->background;
            glClearColor(b.r, b.g, b.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        Vec3 camPos = camera->transform().position();
        Mat4 view = viewMatrix(camPos, camera->transform().rotation());
        Mat4 projection = projectionMatrix(*camera, static_cast<float>(vw) / static_cast<float>(vh));
        Mat4 viewProjection = projection * view;
        Frustum frustum(viewProjection);
        const float pixelsAtUnitDistance =
            0.5f * static_cast<float>(vh) / std::tan(0.5f * std::clamp(camera->fieldOfView, 1.f, 179.f) * kDegToRad);

        opaque.clear();
        transparent.clear();
        for (size_t i = 0; i < count; ++i) {
            if (!drawable[i]) continue;
            if (!frustum.intersectsSphere(worldCentres[i], worldRadii[i])) {
                stats_.culled += itemCounts[i];
                continue;
            }
            float distance = glm::length(worldCentres[i] - camPos);
            // Small details far away are skipped: for a batch, when even its
            // largest renderer at the batch's nearest point would be too small.
            const float nearest = distance - (worldRadii[i] - detailRadii[i]);
            if (nearest > detailRadii[i] && 2.f * detailRadii[i] / nearest * pixelsAtUnitDistance < smallFeaturePixels_) {
                stats_.culled += itemCounts[i];
                continue;
            }
            if (distance > drawDistance_ + worldRadii[i]) {
                stats_.culled += itemCounts[i];
                continue;
            }
            if (!meshes[i]) meshes[i] = cache.mesh(items[i].mesh);  // first drawn: uploaded now
            if (!meshes[i]) continue;
            const Material* mat = materials[i];
            Instance inst{meshes[i], mat, looks[i], mirrored[i] != 0, i >= items.size(), distance, static_cast<int>(i)};
            (mat->shading == ShadingMode::Transparent ? transparent : opaque).push_back(inst);
            stats_.drawn += itemCounts[i];
        }

        if (!selectVariants(lighting)) continue;
        stats_.shaderVariants = static_cast<int>(programs_.size());
        for (GlProgram* p : {cutout_, plain_}) {
            p->use();
            glUniformMatrix4fv(p->uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
            setLighting(*p, lighting, camPos);
        }
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        drawBatches(opaque, models, normalMatrices, cache, false);

        if (camera->clear == CameraClear::Skybox) sky_.draw(view, projection, lighting, cache);

        if (!transparent.empty()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glEnable(GL_CULL_FACE);
            drawBatches(transparent, models, normalMatrices, cache, true);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        labels_.draw(cache, viewProjection);
        particles_.draw(runtime, cache, viewProjection, camera->transform().rotation());
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, width, height);
    return true;
}

void WorldRenderer::drawBatches(std::vector<Instance>& instances, const std::vector<glm::mat4>& models,
                                const std::vector<glm::mat3>& normals, GpuCache& cache, bool transparent) {
    if (instances.empty()) return;
    if (transparent) {
        // Far to near; runs of the same mesh and material still batch.
        std::stable_sort(instances.begin(), instances.end(),
                         [](const Instance& a, const Instance& b) { return a.distance > b.distance; });
    } else {
        std::sort(instances.begin(), instances.end(), [](const Instance& a, const Instance& b) {
            if (a.look != b.look) return a.look < b.look;
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            return a.mirrored < b.mirrored;
        });
    }
    instanceData_.resize(instances.size() * kFloatsPerInstance);
    for (size_t k = 0; k < instances.size(); ++k) {
        float* out = &instanceData_[k * kFloatsPerInstance];
        size_t item = static_cast<size_t>(instances[k].item);
        std::copy_n(&models[item][0][0], 16, out);
        std::copy_n(&normals[item][0][0], 9, out + 16);
        const Color& c = instances[k].material->color;
        out[25] = c.r;
        out[26] = c.g;
        out[27] = c.b;
        out[28] = c.a;
    }
    const GLuint instanceBuffer = instanceBuffers_.upload(instanceData_.data(), instanceData_.size() * sizeof(float));
    for (GlProgram* p : {cutout_, plain_}) {
        p->use();
        glUniform1i(p->uniform("uTransparent"), transparent ? 1 : 0);
    }
    glActiveTexture(GL_TEXTURE0);

    // Runs of one mesh, material and winding become one instanced draw.
    struct Run {
        size_t start, end;
        float nearest;
    };
    std::vector<Run> runs;
    for (size_t start = 0; start < instances.size();) {
        size_t end = start + 1;
        float nearest = instances[start].distance;
        while (end < instances.size() && instances[end].mesh == instances[start].mesh &&
               instances[end].look == instances[start].look &&
               instances[end].mirrored == instances[start].mirrored)
            nearest = std::min(nearest, instances[end++].distance);
        runs.push_back({start, end, nearest});
        start = end;
    }
    // Opaque runs near to far, so the depth test rejects hidden pixels early.
    if (!transparent)
        std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.nearest < b.nearest; });

    const Material* boundMaterial = nullptr;
    GlProgram* bound = plain_;
    plain_->use();
    for (const Run& run : runs) {
        const size_t start = run.start, end = run.end;
        const Instance& first = instances[start];
        const Material& mat = *first.look;
        if (&mat != boundMaterial) {
            boundMaterial = &mat;
            GLuint texture = cache.texture(mat.mainTexture);
            GlProgram& program = !transparent && cache.hasCutout(mat.mainTexture) ? *cutout_ : *plain_;
            if (&program != bound) {
                bound = &program;
                program.use();
            }
            glUniform4f(program.uniform("uColor"), 1.f, 1.f, 1.f, 1.f);
            glUniform3f(program.uniform("uEmission"), mat.emission.r, mat.emission.g, mat.emission.b);
            glUniform1i(program.uniform("uLit"), mat.shading == ShadingMode::Unlit ? 0 : 1);
            glUniform2f(program.uniform("uUvScale"), mat.textureScale.x, mat.textureScale.y);
            glUniform2f(program.uniform("uUvOffset"), mat.textureOffset.x, mat.textureOffset.y);
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        glFrontFace(first.mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(first.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const GLsizei stride = kFloatsPerInstance * sizeof(float);
        const size_t base = start * kFloatsPerInstance * sizeof(float);
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(3 + c);
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
            glVertexAttribDivisor(3 + c, 1);
        }
        for (int c = 0; c < 3; ++c) {
            glEnableVertexAttribArray(7 + c);
            glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + (16 + c * 3) * sizeof(float)));
            glVertexAttribDivisor(7 + c, 1);
        }
        if (!first.merged) {
            glEnableVertexAttribArray(kVertexColorAttribute);
            glVertexAttribPointer(kVertexColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + 25 * sizeof(float)));
            glVertexAttribDivisor(kVertexColorAttribute, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - start));
        ++stats_.drawCalls;
    }
    glFrontFace(GL_CW);
    glBindVertexArray(0);
}

}  // namespace kb::frontend
