#include "autoplay/RouteFollower.h"

#include <algorithm>
#include <cmath>

namespace autoplay {

namespace {

kb::Vec3 flat(kb::Vec3 v) { return {v.x, 0, v.z}; }

// Distance from the end at which the driver stands on the brake.
constexpr float kStopDistance = 0.2f;
// Below this the bus counts as standing.
constexpr float kStandingSpeed = 0.15f;

}  // namespace

float headingOf(const kb::Vec3& d) { return std::atan2(d.x, d.z) * kb::kRadToDeg; }

kb::Vec3 directionOf(float headingDegrees) {
    float h = headingDegrees * kb::kDegToRad;
    return {std::sin(h), 0, std::cos(h)};
}

// Path ---------------------------------------------------------------------------

Path::Path(std::vector<kb::Vec3> points) {
    for (const auto& p : points) {
        kb::Vec3 q = flat(p);
        if (!points_.empty() && glm::length(q - points_.back()) < 1e-3f) continue;
        points_.push_back(q);
    }
    along_.reserve(points_.size());
    float s = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) s += glm::length(points_[i] - points_[i - 1]);
        along_.push_back(s);
    }
    // The speed plan asks for dozens of directions a frame: each piece's is worked out once.
    directions_.resize(points_.size(), kb::Vec3(0, 0, 1));
    for (size_t i = 1; i < points_.size(); ++i) directions_[i] = glm::normalize(points_[i] - points_[i - 1]);
}

kb::Vec3 Path::pointAt(float s) const {
    if (points_.empty()) return {0, 0, 0};
    if (points_.size() == 1 || s <= 0) return points_.front();
    if (s >= length()) return points_.back();
    size_t i = std::upper_bound(along_.begin(), along_.end(), s) - along_.begin();
    float seg = along_[i] - along_[i - 1];
    float t = seg > 0 ? (s - along_[i - 1]) / seg : 0.f;
    return points_[i - 1] + (points_[i] - points_[i - 1]) * t;
}

size_t Path::pieceAt(float s, size_t from) const {
    if (points_.size() < 2) return 0;
    s = std::clamp(s, 0.f, length());
    // The first point past s, searched from `from` on: a few steps along, then by halves.
    size_t i = std::min(from, along_.size());
    for (int steps = 0; i < along_.size() && along_[i] <= s; ++i)
        if (++steps == 8) {
            i = std::upper_bound(along_.begin() + static_cast<std::ptrdiff_t>(i), along_.end(), s) - along_.begin();
            break;
        }
    return std::clamp<size_t>(i, 1, points_.size() - 1);
}

kb::Vec3 Path::directionAt(float s) const {
    if (points_.size() < 2) return {0, 0, 1};
    return directions_[pieceAt(s)];
}

float Path::project(const kb::Vec3& p, float from, float window) const {
    if (points_.size() < 2) return 0;
    kb::Vec3 q = flat(p);
    float best = std::max(0.f, from), bestDist = 1e30f;
    for (size_t i = 1; i < points_.size(); ++i) {
        if (along_[i] < from) continue;
        if (along_[i - 1] > from + window) break;
        kb::Vec3 a = points_[i - 1], ab = points_[i] - a;
        float len2 = glm::dot(ab, ab);
        float t = len2 > 0 ? std::clamp(glm::dot(q - a, ab) / len2, 0.f, 1.f) : 0.f;
        float s = along_[i - 1] + t * (along_[i] - along_[i - 1]);
        if (s < from) continue;
        float d = glm::length(q - (a + ab * t));
        if (d < bestDist) bestDist = d, best = s;
    }
    return best;
}

float Path::lateralOffset(const kb::Vec3& p, float s) const {
    kb::Vec3 d = directionAt(s);
    kb::Vec3 right{d.z, 0, -d.x};
    return glm::dot(flat(p) - pointAt(s), right);
}

float Path::turnBetween(float s, float ahead) const {
    kb::Vec3 a = directionAt(s), b = directionAt(s + ahead);
    return std::acos(std::clamp(glm::dot(a, b), -1.f, 1.f));
}

float Path::turnBetweenPieces(size_t from, size_t to) const {
    if (points_.size() < 2) return 0.f;
    return std::acos(std::clamp(glm::dot(directions_[from], directions_[to]), -1.f, 1.f));
}

// RouteFollower --------------------------------------------------------------------

RouteFollower::RouteFollower(Path path, DriverTuning tuning) : path_(std::move(path)), tuning_(tuning) {}

float RouteFollower::plannedSpeed(float s) const {
    const DriverTuning& t = tuning_;
    float v = t.cruiseSpeed;
    // Bends ahead: the speed each allows, plus what braking can shed before it.
    constexpr float kWindow = 8.f;
    // Neighbouring samples mostly measure between the same two pieces: their
    // turn is worked out once (the same numbers as turnBetween gives).
    size_t lastFrom = 0, lastTo = 0;
    float turn = 0.f;
    for (float k = 0; k <= 50.f; k += 2.f) {
        const float at = s + k;
        const size_t from = path_.pieceAt(at, lastFrom), to = path_.pieceAt(at + kWindow, lastTo);
        if (k == 0 || from != lastFrom || to != lastTo) turn = path_.turnBetweenPieces(from, to);
        lastFrom = from;
        lastTo = to;
        if (turn < 1e-3f) continue;
        float curvature = turn / kWindow;
        float bend = std::sqrt(t.lateralAccel / curvature);
        v = std::min(v, std::sqrt(bend * bend + 2.f * t.brakingDecel * k));
    }
    // The stop at the end: brake evenly, then creep the last metres.
    float r = std::max(0.f, path_.length() - s - kStopDistance);
    v = std::min(v, std::sqrt(2.f * t.brakingDecel * r));
    constexpr float kCreepZone = 5.f;
    if (r < kCreepZone) v = std::min(v, std::max(0.35f, t.creepSpeed * r / kCreepZone));
    return v;
}

DriveInputs RouteFollower::update(const BusState& bus) {
    DriveInputs in;
    if (path_.empty()) {
        in.brake = 1;
        return in;
    }
    progress_ = path_.project(bus.position, std::max(0.f, progress_ - 2.f), 40.f);

    // Steering: pure pursuit toward a point one look-ahead down the path
    // (past the end, along the last direction, so the bus stays straight).
    float lookahead = tuning_.minLookahead + tuning_.lookaheadPerSpeed * std::max(0.f, bus.speed);
    float aim = progress_ + lookahead;
    kb::Vec3 target = aim <= path_.length()
                          ? path_.pointAt(aim)
                          : path_.points().back() + path_.directionAt(path_.length()) * (aim - path_.length());
    kb::Vec3 fwd = directionOf(bus.heading);
    kb::Vec3 right{fwd.z, 0, -fwd.x};
    kb::Vec3 d = target - flat(bus.position);
    float dist = std::max(0.5f, glm::length(d));
    float alpha = std::atan2(glm::dot(d, right), glm::dot(d, fwd));
    float wheelAngle = std::atan(2.f * tuning_.wheelbase * std::sin(alpha) / dist);
    in.steer = std::clamp(wheelAngle * kb::kRadToDeg / tuning_.maxSteerDegrees, -1.f, 1.f);

    // Speed: follow the plan; on the stop point, stand on the brake.
    targetSpeed_ = plannedSpeed(progress_);
    if (remaining() <= kStopDistance) {
        targetSpeed_ = 0;
        in.brake = 1;
        return in;
    }
    float error = targetSpeed_ - bus.speed;
    if (error > 0) {
        in.throttle = std::clamp(tuning_.speedGain * error, 0.f, 1.f);
    } else if (error < -0.2f || (targetSpeed_ < kStandingSpeed)) {
        in.brake = std::clamp(-tuning_.brakeGain * error, 0.f, 1.f);
    }
    return in;
}

}  // namespace autoplay
