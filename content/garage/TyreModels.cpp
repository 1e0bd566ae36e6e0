#include "content/garage/TyreModels.h"

#include <cmath>
#include <memory>

#include "content/buses/BusWheels.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace content {

namespace {

constexpr float kTyrePi = 3.14159265358979f;
constexpr float kR = kTyreModelRadius;
/// The x of the tyre's outer face (a left wheel's outboard side is -x).
constexpr float kTyreFace = -(kTyreOutboard + kTyreWidth * 0.5f);

const kb::Color kTyreRubber = kb::Color::rgb8(26, 26, 28);
const kb::Color kDarkMetal = kb::Color::rgb8(52, 54, 58);
const kb::Color kSportRed = kb::Color::rgb8(208, 44, 40);

/// Turns an upright (axis y) primitive onto the axle, its +y end outboard (-x).
kb::Mat4 onAxle(float x) {
    kb::Quat q = kb::eulerToQuat({0, 0, 90});
    if ((q * kb::kUp).x > 0) q = kb::eulerToQuat({0, 0, -90});
    return glm::translate(kb::Mat4(1.f), kb::Vec3(x, 0, 0)) * glm::mat4_cast(q);
}

/// Adds a quad a-b-c-d, wound so that it faces along `normal`.
void quad(kb::Mesh& m, const kb::Vec3& a, const kb::Vec3& b, const kb::Vec3& c, const kb::Vec3& d, const kb::Vec3& normal) {
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (const kb::Vec3& p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(normal);
        m.uvs.push_back({0, 0});
    }
    const bool facing = glm::dot(glm::cross(b - a, c - a), normal) >= 0;
    const uint32_t order[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
    for (uint32_t i : order[facing ? 0 : 1]) m.indices.push_back(base + i);
}

/// An upright ring (a tube of rectangular section): inner and outer walls and both faces.
kb::MeshPtr ring(float inner, float outer, float height, int segments = 28) {
    auto m = std::make_shared<kb::Mesh>();
    m->name = "Ring";
    const float h = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.f * kTyrePi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.f * kTyrePi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const kb::Vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
        const kb::Vec3 mid = glm::normalize(d0 + d1);
        const kb::Vec3 up(0, h, 0);
        quad(*m, d0 * outer - up, d1 * outer - up, d1 * outer + up, d0 * outer + up, mid);
        quad(*m, d0 * inner - up, d0 * inner + up, d1 * inner + up, d1 * inner - up, -mid);
        quad(*m, d0 * inner + up, d0 * outer + up, d1 * outer + up, d1 * inner + up, kb::kUp);
        quad(*m, d0 * inner - up, d1 * inner - up, d1 * outer - up, d0 * outer - up, -kb::kUp);
    }
    m->version = 1;
    return m;
}

/// The meshes of one tyre model, one per material.
struct TyreMeshes {
    kb::Mesh rubber, rim, accent;
};

void add(kb::Mesh& into, const kb::MeshPtr& part, const kb::Mat4& at) { kb::primitives::append(into, *part, at); }

/// A disc on the axle at x (its faces across the axle).
void disc(kb::Mesh& into, float radius, float thickness, float x, int segments = 24) {
    add(into, kb::primitives::cylinder(radius, thickness, segments), onAxle(x));
}
void hoop(kb::Mesh& into, float inner, float outer, float thickness, float x) {
    add(into, ring(inner, outer, thickness), onAxle(x));
}

/// A radial bar from r0 to r1 at an angle about the axle (degrees), `width` across.
void spoke(kb::Mesh& into, float angle, float r0, float r1, float width, float thickness, float x) {
    const kb::Mat4 turn = glm::mat4_cast(kb::angleAxis(angle, kb::kRight));
    const kb::Mat4 out = glm::translate(kb::Mat4(1.f), kb::Vec3(x, (r0 + r1) * 0.5f, 0));
    add(into, kb::primitives::box({thickness, r1 - r0, width}), turn * out);
}

/// Small discs in a circle about the axle: holes, bolts.
void dots(kb::Mesh& into, int count, float radius, float size, float thickness, float x) {
    for (int i = 0; i < count; ++i) {
        const float a = 360.f * static_cast<float>(i) / static_cast<float>(count);
        const kb::Mat4 turn = glm::mat4_cast(kb::angleAxis(a, kb::kRight));
        add(into, kb::primitives::cylinder(size, thickness, 10), turn * glm::translate(kb::Mat4(1.f), {0, radius, 0}) * onAxle(x));
    }
}

TyreMeshes tyreMeshes(const TyreItem& t) {
    TyreMeshes m;
    const int n = t.spokes;
    const float rimR = (t.rim == RimStyle::Sport ? 0.72f : t.rim == RimStyle::Dish ? 0.66f : 0.64f) * kR;
    // The tyre: a rubber hoop round the rim, and a dark well behind the rim's face.
    hoop(m.rubber, rimR, kR, kTyreWidth, -kTyreOutboard);
    disc(m.rubber, rimR, 0.02f, kTyreFace + 0.13f);
    // The rim's barrel, seen between spokes, and its raised lip at the face.
    hoop(m.rim, rimR - 0.02f, rimR + 0.002f, 0.13f, kTyreFace + 0.065f);
    switch (t.rim) {
        case RimStyle::Steel:  // a pressed disc with a ring of round holes and a dark centre
            hoop(m.rim, rimR - 0.03f, rimR + 0.004f, 0.03f, kTyreFace - 0.01f);
            disc(m.rim, rimR - 0.01f, 0.02f, kTyreFace - 0.002f);
            dots(m.accent, n, 0.19f, 0.034f, 0.008f, kTyreFace - 0.016f);
            disc(m.accent, 0.085f, 0.03f, kTyreFace - 0.02f);
            disc(m.rim, 0.04f, 0.02f, kTyreFace - 0.04f, 12);
            break;
        case RimStyle::Star:  // broad spokes from a hub to the lip, the dark well between them
            hoop(m.rim, rimR - 0.035f, rimR + 0.004f, 0.035f, kTyreFace - 0.012f);
            for (int i = 0; i < n; ++i) spoke(m.rim, 360.f * i / n, 0.06f, rimR - 0.03f, 0.075f, 0.035f, kTyreFace - 0.012f);
            disc(m.rim, 0.09f, 0.04f, kTyreFace - 0.02f);
            disc(m.accent, 0.045f, 0.02f, kTyreFace - 0.045f, 12);
            break;
        case RimStyle::Sport:  // a large dark rim, twin thin spokes, a red pinstripe
            hoop(m.rim, rimR - 0.03f, rimR + 0.004f, 0.03f, kTyreFace - 0.01f);
            hoop(m.accent, rimR - 0.045f, rimR - 0.03f, 0.012f, kTyreFace - 0.022f);
            for (int i = 0; i < (n + 1) / 2; ++i)
                for (float twin : {-5.f, 5.f})
                    spoke(m.rim, 360.f * i / ((n + 1) / 2) + twin, 0.06f, rimR - 0.03f, 0.028f, 0.03f, kTyreFace - 0.012f);
            disc(m.rim, 0.075f, 0.04f, kTyreFace - 0.02f);
            disc(m.accent, 0.035f, 0.02f, kTyreFace - 0.045f, 12);
            break;
        case RimStyle::Classic:  // laced wire spokes at two depths and a domed centre
            hoop(m.rim, rimR - 0.025f, rimR + 0.004f, 0.03f, kTyreFace - 0.01f);
            for (int i = 0; i < 2 * n; ++i)
                spoke(m.rim, 360.f * i / (2 * n), 0.05f, rimR - 0.02f, 0.014f, 0.012f, kTyreFace - (i % 2 ? 0.004f : 0.018f));
            add(m.rim, kb::primitives::sphere(0.095f, 16, 8),
                glm::translate(kb::Mat4(1.f), {kTyreFace - 0.02f, 0, 0}) * glm::scale(kb::Mat4(1.f), {0.55f, 1, 1}));
            hoop(m.accent, 0.095f, 0.12f, 0.02f, kTyreFace - 0.012f);
            break;
        case RimStyle::Dish:  // a broad polished lip round a centre set deep inside
            hoop(m.rim, 0.22f, rimR + 0.006f, 0.03f, kTyreFace - 0.012f);
            hoop(m.rim, 0.2f, 0.225f, 0.12f, kTyreFace + 0.05f);
            disc(m.accent, 0.21f, 0.02f, kTyreFace + 0.1f);
            dots(m.rim, n, 0.11f, 0.022f, 0.03f, kTyreFace + 0.085f);
            disc(m.rim, 0.055f, 0.04f, kTyreFace + 0.08f, 12);
            break;
        case RimStyle::Hubcap:  // a full cover: a low dome, a ring, vents round the edge, an emblem
            disc(m.rim, rimR + 0.004f, 0.02f, kTyreFace - 0.01f, 28);
            add(m.rim, kb::primitives::cone(0.2f, 0.05f, 24), onAxle(kTyreFace - 0.045f));
            hoop(m.accent, 0.205f, 0.222f, 0.012f, kTyreFace - 0.022f);
            for (int i = 0; i < n; ++i) spoke(m.accent, 360.f * i / n, 0.245f, 0.3f, 0.035f, 0.008f, kTyreFace - 0.022f);
            disc(m.accent, 0.05f, 0.016f, kTyreFace - 0.07f, 14);
            break;
    }
    for (kb::Mesh* mesh : {&m.rubber, &m.rim, &m.accent}) mesh->version = 1;
    return m;
}

kb::MaterialPtr tyreMaterial(const std::string& name, const kb::Color& c) { return std::make_shared<kb::Material>(name, c); }

}  // namespace

std::string tyreTemplateName(int index) { return "TyreModel" + std::to_string(index); }

std::vector<std::string> registerTyreModels(kb::Runtime& rt, const std::vector<TyreItem>& tyres) {
    struct Part {
        const char* name;
        kb::MeshPtr mesh;
        kb::MaterialPtr material;
    };
    std::vector<std::string> names;
    auto rubber = tyreMaterial("Tyre Rubber", kTyreRubber);
    for (size_t i = 0; i < tyres.size(); ++i) {
        names.push_back(tyreTemplateName(static_cast<int>(i)));
        // A model is meshed the first time it is made: a run makes the tyres
        // its bus wears (and the garage its list), rarely every model.
        auto parts = std::make_shared<std::vector<Part>>();
        rt.templates().add(names.back(), [t = tyres[i], rubber, parts, name = names.back()](kb::Runtime& r) -> kb::GameObject& {
            if (parts->empty()) {
                TyreMeshes built = tyreMeshes(t);
                *parts = {
                    {"Rubber", std::make_shared<kb::Mesh>(std::move(built.rubber)), rubber},
                    {"Rim", std::make_shared<kb::Mesh>(std::move(built.rim)), tyreMaterial("Rim " + t.name, t.rimColor)},
                    {"Accent", std::make_shared<kb::Mesh>(std::move(built.accent)),
                     tyreMaterial("Rim accent " + t.name, t.rim == RimStyle::Sport ? kSportRed : kDarkMetal)},
                };
            }
            kb::Runtime::BuildScope scope(r);
            kb::GameObject& root = r.createObject(name);
            for (const Part& p : *parts) {
                if (p.mesh->positions.empty()) continue;
                r.createObject(p.name, &root.transform()).addComponent<kb::MeshRenderer>(p.mesh, p.material);
            }
            return root;
        });
    }
    return names;
}

}  // namespace content
