/*
 * Builds the shelter and sign of a bus stop out of boxes. The kerb point and heading beside the
 * bay are worked out first, a root object is put there, and the shelter and sign hang below it.
 * Their parts use the root's local frame: x runs from the kerb across the pavement, y is height
 * above the pavement and z runs along the road in the direction of travel. Boxes that share a
 * material within one child are merged into one mesh.
 */
#include "content/world/StopFurniture.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/ContentError.h"
#include "content/world/RoadLayout.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace content {
namespace {

constexpr float kShelterLength = 4.f;
constexpr float kShelterDepth = 1.6f;
constexpr float kShelterHeight = 2.4f;
constexpr float kShelterBackGap = 0.3f;  // from the verge wall
constexpr float kSignFromKerb = 0.8f;
constexpr float kSignHeight = 2.8f;

void part(kb::Mesh& into, kb::Vec3 size, kb::Vec3 centre) {
    kb::primitives::append(into, *kb::primitives::box(size), glm::translate(glm::mat4(1.f), centre));
}

kb::GameObject& meshChild(kb::Runtime& rt, kb::GameObject& parent, const char* name, kb::Mesh&& mesh,
                          const kb::MaterialPtr& material) {
    auto m = std::make_shared<kb::Mesh>(std::move(mesh));
    m->name = std::string("Stop ") + name;
    kb::GameObject& obj = rt.createObject(name, &parent.transform());
    obj.addComponent<kb::MeshRenderer>(m, material);
    return obj;
}

void buildShelter(kb::Runtime& rt, kb::GameObject& stopRoot, float pavement, const CityMaterials& mats) {
    kb::GameObject& shelter = rt.createObject("Shelter", &stopRoot.transform());
    // Leaves 0.3 m behind the shelter: on a 3 m pavement the centre sits at 1.9 m, so with half a
    // depth of 0.8 m the back edge is at 2.7 m.
    shelter.transform().setLocalPosition({pavement - kShelterBackGap - kShelterDepth * 0.5f, 0, 0});
    const float hx = kShelterDepth * 0.5f, hz = kShelterLength * 0.5f, h = kShelterHeight;

    kb::Mesh frame;
    part(frame, {kShelterDepth + 0.3f, 0.08f, kShelterLength + 0.3f}, {0, h + 0.04f, 0});  // roof
    for (float x : {-hx, hx})
        for (float z : {-hz, hz}) part(frame, {0.08f, h, 0.08f}, {x, h * 0.5f, z});   // posts
    part(frame, {0.45f, 0.06f, kShelterLength * 0.65f}, {hx - 0.35f, 0.46f, 0});         // bench seat
    part(frame, {0.06f, 0.45f, 0.06f}, {hx - 0.35f, 0.22f, -kShelterLength * 0.25f});    // bench legs
    part(frame, {0.06f, 0.45f, 0.06f}, {hx - 0.35f, 0.22f, kShelterLength * 0.25f});
    meshChild(rt, shelter, "Frame", std::move(frame), mats.shelterFrame);

    kb::Mesh glass;
    part(glass, {0.04f, h - 0.3f, kShelterLength}, {hx, h * 0.5f + 0.1f, 0});            // back
    // The side panes cover x from -0.4 to 0.8 m, the rear three quarters of the depth, and leave
    // the front toward the road open. Like the back pane they run from 0.25 m to 2.35 m in height.
    part(glass, {kShelterDepth * 0.75f, h - 0.3f, 0.04f}, {hx * 0.25f, h * 0.5f + 0.1f, -hz});  // sides
    part(glass, {kShelterDepth * 0.75f, h - 0.3f, 0.04f}, {hx * 0.25f, h * 0.5f + 0.1f, hz});
    meshChild(rt, shelter, "Glass", std::move(glass), mats.shelterGlass);

    // Walls a bus mirror or a passenger bumps into; the roof is left open above
    // so nothing walking below it is lifted onto it.
    shelter.addComponent<kb::BoxCollider>(kb::Vec3(hx, h * 0.5f, 0), kb::Vec3(0.1f, h, kShelterLength));
    shelter.addComponent<kb::BoxCollider>(kb::Vec3(hx * 0.25f, h * 0.5f, -hz), kb::Vec3(kShelterDepth * 0.75f, h, 0.1f));
    shelter.addComponent<kb::BoxCollider>(kb::Vec3(hx * 0.25f, h * 0.5f, hz), kb::Vec3(kShelterDepth * 0.75f, h, 0.1f));
}

void buildSign(kb::Runtime& rt, kb::GameObject& stopRoot, const StopSite& stop, const CityMaterials& mats) {
    kb::GameObject& sign = rt.createObject("Sign", &stopRoot.transform());
    // Level with the bay's rear end, where an arriving driver meets it first:
    // the stop's camera looks back from the pavement ahead of the bus at its
    // front door, which a pole further forward stood in front of.
    sign.transform().setLocalPosition({kSignFromKerb, 0, -stop.bayLength * 0.5f + 0.05f});

    kb::Mesh pole;
    part(pole, {0.08f, kSignHeight, 0.08f}, {0, kSignHeight * 0.5f, 0});
    meshChild(rt, sign, "Pole", std::move(pole), mats.shelterFrame);
    kb::Mesh plate;
    // The plate sits off centre, from 0.05 m on the road side of the pole to 0.55 m on the far
    // side, so with the pole 0.8 m from the kerb it does not hang over the road.
    part(plate, {0.6f, 0.6f, 0.05f}, {0.25f, kSignHeight - 0.35f, 0});
    meshChild(rt, sign, "Plate", std::move(plate), mats.signPlate);
    // The stop symbol on both faces of the plate, toward and away from the traffic.
    kb::Mesh icon;
    kb::MeshPtr face = kb::primitives::quad({0.5f, 0.5f});
    kb::Vec3 at{0.25f, kSignHeight - 0.35f, 0};
    // The plate's faces lie 0.025 m either side of its centre, so an offset of 0.03 m puts the
    // symbols 5 mm in front and keeps them from flickering against it.
    kb::primitives::append(icon, *face, glm::translate(glm::mat4(1.f), at + kb::Vec3(0, 0, -0.03f)));
    // The rotation applies first, about the quad's own centre, and then the move; the half turn
    // makes this copy face the other way.
    kb::primitives::append(icon, *face,
                           glm::translate(glm::mat4(1.f), at + kb::Vec3(0, 0, 0.03f)) *
                               glm::rotate(glm::mat4(1.f), 3.14159265f, glm::vec3(0, 1, 0)));
    meshChild(rt, sign, "Symbol", std::move(icon), mats.signIcon);
    sign.addComponent<kb::BoxCollider>(kb::Vec3(0, kSignHeight * 0.5f, 0), kb::Vec3(0.1f, kSignHeight, 0.1f));
}

}  // namespace

// Measures how far the bay lies to the right of the line between the nodes and moves the point the
// rest of the way to the kerb: on an 8 m road with the bay centre 2.5 m out, by 1.5 m. The order
// of segmentFrom and segmentTo decides which side is right. The heading is in degrees clockwise
// from +z, so travel along +x gives 90.
KerbPlace kerbBesideBay(const StopSite& stop, const CityMap& city) {
    const RoadSegment* seg = city.segmentBetween(stop.segmentFrom, stop.segmentTo);
    const RoadNode* from = city.node(stop.segmentFrom);
    const RoadNode* to = city.node(stop.segmentTo);
    if (!seg || !from || !to) throw ContentError("stop \"" + stop.name + "\": not placed beside a segment");
    Plan travel = glm::normalize(toPlan(to->position) - toPlan(from->position));
    Plan right = rightOf(travel);
    Plan bay = toPlan(stop.bayCentre);
    float lateral = glm::dot(bay - toPlan(from->position), right);
    return {fromPlan(bay + right * (seg->width * 0.5f - lateral)), std::atan2(travel.x, travel.y) * 57.2957795f};
}

kb::GameObject& buildStopFurniture(kb::Runtime& rt, kb::Transform& parent, const StopSite& stop, const CityMap& city,
                                   const CityMaterials& materials) {
    KerbPlace kerb = kerbBesideBay(stop, city);
    kb::GameObject& root = rt.createObject("Stop " + stop.name, &parent);
    root.transform().setPositionAndRotation(kerb.point + kb::Vec3(0, city.kerbHeight, 0),
                                            kb::eulerToQuat({0, kerb.heading, 0}));
    buildShelter(rt, root, city.pavementWidth, materials);
    buildSign(rt, root, stop, materials);
    return root;
}

}  // namespace content
