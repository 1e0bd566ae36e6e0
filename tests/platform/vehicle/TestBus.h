#pragma once
// A 12 t city bus 12 m long on the vehicle package, and roads to drive it on,
// for the vehicle tests and the physics benchmark. No test framework here.

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace kbtest {

/// A square road of tiles (two triangles each) centred on the origin,
/// optionally climbing along +z by slopeDeg.
inline kb::GameObject& buildRoad(kb::Runtime& rt, float half = 1000.f, float tile = 50.f, float slopeDeg = 0.f) {
    auto& road = rt.createObject("Road");
    std::vector<kb::Vec3> v;
    std::vector<int> idx;
    const int n = static_cast<int>(std::ceil(2 * half / tile));
    const float rise = std::tan(slopeDeg * kb::kDegToRad);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            float x = -half + tile * static_cast<float>(i), z = -half + tile * static_cast<float>(j);
            v.push_back({x, z * rise, z});
        }
    auto at = [n](int i, int j) { return i * (n + 1) + j; };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) idx.insert(idx.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    road.addComponent<kb::MeshCollider>(std::move(v), std::move(idx));
    return road;
}

/// The bus's parts, for tests that look inside.
struct CityBus {
    kb::GameObject* root = nullptr;
    kb::Rigidbody* body = nullptr;
    kb::VehicleController* controller = nullptr;
    std::vector<kb::GameObject*> wheels;  // front left, front right, then the rear axles
};

/// The bus at a pose: body box 2.5 x 2.6 x 12 m tagged "Player", wheels of
/// 0.5 m radius with their centres 0.5 m above the root, front axle steered,
/// rear axle(s) driven. Six wheels (two rear axles) or four.
inline CityBus buildCityBus(kb::Runtime& rt, const kb::Vec3& position = {}, float yawDeg = 0, int wheelCount = 6) {
    CityBus bus;
    kb::Runtime::BuildScope scope(rt);
    auto& root = rt.createObject("Bus");
    root.setTag("Player");
    root.transform().setPositionAndRotation(position, kb::eulerToQuat({0, yawDeg, 0}));
    bus.root = &root;
    bus.body = &root.addComponent<kb::Rigidbody>(12000.f);
    bus.body->setDrag(0.05f);
    bus.body->setCentreOfMass({0, 1.0f, -0.4f});
    auto& shell = rt.createObject("Body", &root.transform());
    shell.setTag("Player");
    shell.addComponent<kb::BoxCollider>(kb::Vec3(0, 1.9f, 0), kb::Vec3(2.5f, 2.6f, 12.f));

    bus.controller = &root.addComponent<kb::VehicleController>();
    auto& axles = rt.createObject("Wheels", &root.transform());
    std::vector<float> rearAxles = wheelCount == 6 ? std::vector<float>{-2.0f, -3.3f} : std::vector<float>{-2.6f};
    auto addAxle = [&](float z, bool front, const std::string& name) {
        for (float side : {-1.f, 1.f}) {
            auto& w = rt.createObject(std::string(name).append(side < 0 ? "L" : "R"), &axles.transform());
            w.transform().setLocalPosition({side * 1.05f, 0.5f, z});
            kb::VehicleWheel wheel;
            wheel.wheel = kb::Handle<kb::GameObject>(w);
            wheel.radius = 0.5f;
            wheel.front = front;
            wheel.steered = front;
            wheel.driven = !front;
            bus.controller->wheels.push_back(wheel);
            bus.wheels.push_back(&w);
        }
    };
    addAxle(3.8f, true, "F");
    for (size_t i = 0; i < rearAxles.size(); ++i) addAxle(rearAxles[i], false, std::string("R").append(std::to_string(i)));
    return bus;
}

}  // namespace kbtest
