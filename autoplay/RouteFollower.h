#pragma once
// The driving brain of the autoplay driver, free of the engine so it can be
// tested on its own: a path of ground points, a pure-pursuit steering law
// and a speed plan that slows for bends and for the point where the bus must
// stop. It turns the bus's pose and speed into the three inputs a player
// gives: steering, throttle and brake.

#include <vector>

#include "platform/math/Math.h"

namespace autoplay {

/// A polyline on the ground with distances along it.
class Path {
public:
    Path() = default;
    explicit Path(std::vector<kb::Vec3> points);

    bool empty() const { return points_.size() < 2; }
    float length() const { return along_.empty() ? 0.f : along_.back(); }
    const std::vector<kb::Vec3>& points() const { return points_; }

    /// The point at a distance along the path (clamped to its ends).
    kb::Vec3 pointAt(float s) const;
    /// Unit direction of travel at a distance along the path.
    kb::Vec3 directionAt(float s) const;
    /// Distance along the path of the point nearest p, searched from `from`
    /// onward up to `window` metres (progress never runs backward).
    float project(const kb::Vec3& p, float from = 0.f, float window = 1e9f) const;
    /// Signed distance of p from the path at s: positive to the right of travel.
    float lateralOffset(const kb::Vec3& p, float s) const;
    /// Turn in radians of the direction between s and s + ahead.
    float turnBetween(float s, float ahead) const;
    /// The piece of the path whose direction directionAt(s) gives (1..points - 1).
    /// `from` is a piece known to be at or before the answer (the answer for
    /// a shorter distance), so a walk along the path searches only onward.
    size_t pieceAt(float s, size_t from = 0) const;
    /// Turn in radians between the directions of two pieces.
    float turnBetweenPieces(size_t from, size_t to) const;

private:
    std::vector<kb::Vec3> points_;
    std::vector<float> along_;
    std::vector<kb::Vec3> directions_;  // unit direction of each piece, [i] from point i - 1 to i
};

/// What the bus's driver sees of the bus.
struct BusState {
    kb::Vec3 position{0, 0, 0};  ///< the point steered (rear axle centre works best)
    float heading = 0;           ///< yaw in degrees, 0 = +z, 90 = +x
    float speed = 0;             ///< m/s, forward positive
};

/// The driver's inputs for one frame.
struct DriveInputs {
    float steer = 0;     ///< -1 full left .. 1 full right
    float throttle = 0;  ///< 0..1
    float brake = 0;     ///< 0..1
};

/// How the driver drives.
struct DriverTuning {
    float wheelbase = 6.f;          ///< metres between the axles
    float maxSteerDegrees = 35.f;   ///< front wheel angle at full steering input
    float cruiseSpeed = 11.f;       ///< m/s on straights (about 40 km/h)
    float creepSpeed = 1.2f;        ///< m/s for the last metres before a stop
    float lateralAccel = 1.6f;      ///< m/s^2 allowed in bends
    float brakingDecel = 1.8f;      ///< m/s^2 planned when slowing for a stop
    float minLookahead = 4.f;       ///< metres
    float lookaheadPerSpeed = 0.6f; ///< extra metres of look-ahead per m/s
    float speedGain = 0.6f;         ///< throttle per m/s of speed error
    float brakeGain = 0.5f;         ///< brake per m/s of excess speed
};

/// Follows a path to its end, where it stops.
class RouteFollower {
public:
    RouteFollower(Path path, DriverTuning tuning = {});

    /// Inputs for this frame; progress along the path advances with the bus.
    DriveInputs update(const BusState& bus);
    /// Distance left to the end of the path, from the bus's projection.
    float remaining() const { return path_.length() - progress_; }
    float progress() const { return progress_; }
    /// The speed the plan wants at the bus's place now.
    float targetSpeed() const { return targetSpeed_; }
    const Path& path() const { return path_; }

    /// The speed plan: slower for sharp bends ahead and for the stop.
    float plannedSpeed(float s) const;

private:
    Path path_;
    DriverTuning tuning_;
    float progress_ = 0;
    float targetSpeed_ = 0;
};

/// Yaw in degrees of a ground direction (0 = +z, 90 = +x).
float headingOf(const kb::Vec3& direction);
/// Unit ground direction of a yaw in degrees.
kb::Vec3 directionOf(float headingDegrees);

}  // namespace autoplay
