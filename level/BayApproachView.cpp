#include "level/BayApproachView.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/DrivingCamera.h"
#include "stations/ParkingBay.h"
#include "stations/PerfectParking.h"

namespace kerbside {

namespace {

// Half of each bay-marker spot's reach beyond the bus corner it marks.
constexpr float kMarkerReach = 0.8f;

float smoothing(float rate, float dt) { return rate > 0 ? 1.f - std::exp(-rate * dt) : 1.f; }

}  // namespace

BayApproachView::Pose BayApproachView::frame(const std::vector<kb::Vec3>& points, const kb::Vec3& heading,
                                             float pitchDegrees, float verticalFovDegrees, float aspect,
                                             float margin, float clearBelow, float clearAbove) {
    Pose pose;
    if (points.empty()) return pose;
    kb::Vec3 low = points.front(), high = points.front();
    for (const kb::Vec3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const kb::Vec3 centre = (low + high) * 0.5f;

    kb::Vec3 flat{heading.x, 0, heading.z};
    flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : kb::kForward;
    const float down = std::clamp(pitchDegrees, 5.f, 89.f) * kb::kDegToRad;
    const kb::Vec3 look = flat * std::cos(down) - kb::kUp * std::sin(down);
    pose.rotation = kb::lookRotation(look);
    const kb::Vec3 right = pose.rotation * kb::kRight, up = pose.rotation * kb::kUp;

    // The band of the screen the points may use, as slopes y/z in the camera's
    // frame: from L at its bottom to H at its top. The camera drops by m x its
    // distance, so the middle of the points lies at the band's middle slope m;
    // then the nearest distance back along the view that keeps every point
    // inside the band and the width. Further back is never worse.
    const float halfV = 0.5f * std::clamp(verticalFovDegrees, 5.f, 170.f) * kb::kDegToRad;
    const float m0 = std::max(margin, 1.f);
    const float tanV = std::tan(halfV);
    const float tanH = tanV * std::max(aspect, 0.1f) / m0;
    clearBelow = std::clamp(clearBelow, 0.f, 0.45f);
    clearAbove = std::clamp(clearAbove, 0.f, 0.45f);
    const float L = (-1.f + 2.f * clearBelow) * tanV / m0, H = (1.f - 2.f * clearAbove) * tanV / m0;
    const float mid = (L + H) * 0.5f, half = (H - L) * 0.5f;
    float distance = 1.f;
    for (const kb::Vec3& p : points) {
        const kb::Vec3 r = p - centre;
        const float x = glm::dot(r, right), y = glm::dot(r, up), z = glm::dot(r, look);
        distance = std::max({distance, std::fabs(x) / tanH - z, (y - H * z) / half, (L * z - y) / half, 1.f - z});
    }
    pose.position = centre - look * distance - up * (mid * distance);
    return pose;
}

ParkingBay* BayApproachView::nearestArmedBay(const kb::Vec3& from, float within) const {
    ParkingBay* best = nullptr;
    float bestDistance = within;
    for (ParkingBay* bay : runtime().componentsOfType<ParkingBay>()) {
        if (!bay->isActiveAndEnabled()) continue;
        kb::Vec3 d = bay->transform().position() - from;
        d.y = 0;
        const float distance = glm::length(d);
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = bay;
        }
    }
    return best;
}

void BayApproachView::collectPoints(const kb::GameObject& bus, const ParkingBay& bay) {
    points_.clear();
    const kb::Transform& t = bus.transform();
    if (const auto* box = bus.getComponent<kb::NavObstacle>()) {
        const kb::Vec3 h = box->size * 0.5f;
        for (float x : {-h.x, h.x})
            for (float y : {-h.y, h.y})
                for (float z : {-h.z, h.z}) points_.push_back(t.transformPoint(box->centre + kb::Vec3(x, y, z)));
    } else {
        points_.push_back(t.position());
    }
    for (const auto& marker : bay.parking) {
        const PerfectParking* m = marker.get();
        if (!m) continue;
        const kb::Transform& corner = m->transform();
        for (float x : {-kMarkerReach, kMarkerReach})
            for (float z : {-kMarkerReach, kMarkerReach}) points_.push_back(corner.transformPoint({x, 0, z}));
    }
    if (bay.parking.empty()) points_.push_back(bay.transform().position());
}

void BayApproachView::onLateUpdate() {
    const auto* driving = gameObject().getComponent<kb::DrivingCamera>();
    const kb::GameObject* bus = driving ? driving->car.get() : nullptr;
    const bool chase = driving && driving->enabled() && driving->cameraMode() == kb::DrivingCamera::kChase;
    if (!bus || !chase) {
        // The cockpit keeps the driver's own view; take the approach back at once.
        framed_ = {};
        shown_ = {};
        points_.clear();
        weight_ = 0.f;
        return;
    }
    const kb::Vec3 busAt = bus->transform().position();
    ParkingBay* bay = framed_.get();
    if (bay && !bay->isActiveAndEnabled()) bay = nullptr;
    bay = nearestArmedBay(busAt, bay ? releaseDistance : engageDistance);
    framed_ = bay;
    if (bay) shown_ = framed_;

    const float dt = static_cast<float>(runtime().time().deltaTime());
    weight_ += ((bay ? 1.f : 0.f) - weight_) * smoothing(blendRate, dt);
    ParkingBay* shown = shown_.get();
    if (!bay && (weight_ < 1e-3f || !shown)) {
        weight_ = 0.f;
        shown_ = {};
        points_.clear();
        return;  // the chase view as the package placed it
    }

    collectPoints(*bus, *shown);
    const auto* camera = gameObject().getComponent<kb::Camera>();
    const float fov = camera ? camera->fieldOfView : 60.f;
    const auto& screen = runtime().get<kb::Screen>();
    float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 16.f / 9.f;
    if (camera) aspect *= camera->viewport.z / std::max(camera->viewport.w, 1e-3f);

    kb::Transform& self = transform();
    const Pose approach = frame(points_, self.forward(), pitch, fov, aspect, margin, clearBelow, clearAbove);
    // Ease in and out, so the rise starts and ends gently.
    const float s = weight_ * weight_ * (3.f - 2.f * weight_);
    self.setPositionAndRotation(kb::lerp(self.position(), approach.position, s),
                                kb::slerp(self.rotation(), approach.rotation, s));
}

}  // namespace kerbside
