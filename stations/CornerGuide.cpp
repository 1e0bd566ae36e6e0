#include "stations/CornerGuide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level/GameplayController.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "stations/PerfectParking.h"

namespace kerbside {

std::string CornerGuide::cornerName(const std::string& markerObject) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"MarkerFrontLeft", "front left"}, {"MarkerFrontRight", "front right"},
        {"MarkerRearLeft", "rear left"},   {"MarkerRearRight", "rear right"}};
    for (const auto& [object, name] : kNames)
        if (markerObject == object) return name;
    return "corner";
}

std::string CornerGuide::advice(const std::vector<OpenCorner>& open, kb::Vec2 bodyHalf) {
    if (open.empty()) return "";
    // Each open marker lies off the body along one axis at least: the larger
    // gap says which way the bus has to move to reach it.
    bool forward = false, back = false, left = false, right = false;
    float reach = 0.f;  // metres along to the middle of the farthest open marker
    std::string names;
    for (const OpenCorner& c : open) {
        const float alongGap = std::fabs(c.offset.z) - bodyHalf.y - c.halfSize;
        const float acrossGap = std::fabs(c.offset.x) - bodyHalf.x - c.halfSize;
        if (alongGap >= acrossGap) {
            (c.offset.z > 0 ? forward : back) = true;
            reach = std::max(reach, alongGap + c.halfSize);
        } else {
            (c.offset.x < 0 ? left : right) = true;
        }
        names += (names.empty() ? "" : ", ") + c.name;
    }
    names[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(names[0])));
    char metres[32];
    std::snprintf(metres, sizeof metres, "%.1f m", std::max(reach, 0.1f));
    std::string todo;
    auto add = [&todo](const std::string& words) { todo += (todo.empty() ? "" : ", ") + words; };
    if (forward && back) add("straighten up");
    else if (forward) add(std::string("creep forward ") + metres + " (tap W)");
    else if (back) add(std::string("back up ") + metres + " (R, tap W)");
    if (left && !right) add("steer left");
    if (right && !left) add("steer right");
    if (left && right) add("straighten up");
    return names + ": " + todo;
}

kb::BoxCollider* CornerGuide::bodyOf(kb::GameObject& bus) {
    bool stale = boxesOf_.get() != &bus || boxesFromComponents_ != bus.components().size();
    for (const auto& box : boxes_) stale = stale || !box;
    if (stale) {
        boxes_.clear();
        for (kb::BoxCollider* box : bus.getComponents<kb::BoxCollider>()) boxes_.emplace_back(*box);
        boxesOf_ = bus;
        boxesFromComponents_ = bus.components().size();
    }
    // A box may become a trigger or stop being one: asked every time.
    for (const auto& box : boxes_)
        if (!box->isTrigger()) return box.get();
    return nullptr;
}

void CornerGuide::onStart() {
    if (Panel) Panel->setActive(false);
}

void CornerGuide::onUpdate() {
    std::string text;
    GameplayController* gc = GameplayController::inScene(runtime());
    kb::GameObject* bus = gc ? gc->currentVehicle.get() : nullptr;
    kb::BoxCollider* body = bus ? bodyOf(*bus) : nullptr;
    if (body && runtime().time().timeScale() >= 1.0) {
        // The armed markers, bay by bay (a bay off the route is inactive, so
        // its markers are not listed): the guide speaks of the first bay the
        // bus is in that still has an open marker. Counted first; only that
        // bay's open markers are then measured and named (most frames: none).
        struct Bay {
            const kb::Transform* root = nullptr;
            int touched = 0, open = 0;
        };
        std::vector<Bay> bays;
        auto armed = [](const PerfectParking& m) { return m.enabled() && m.gameObject().activeInHierarchy(); };
        auto markers = runtime().componentsOfType<PerfectParking>();
        for (PerfectParking* m : markers) {
            if (!armed(*m)) continue;
            const kb::Transform* root = m->transform().parent();
            auto bay = std::find_if(bays.begin(), bays.end(), [root](const Bay& b) { return b.root == root; });
            if (bay == bays.end()) bay = bays.insert(bays.end(), Bay{root});
            ++(m->contacts() > 0 ? bay->touched : bay->open);
        }
        auto spoken = std::find_if(bays.begin(), bays.end(), [](const Bay& b) { return b.touched > 0 && b.open > 0; });
        if (spoken != bays.end()) {
            const kb::Transform& frame = bus->transform();
            const kb::Vec3 centre = body->centre();
            std::vector<OpenCorner> open;
            for (PerfectParking* m : markers) {
                if (!armed(*m) || m->transform().parent() != spoken->root || m->contacts() > 0) continue;
                auto* box = m->gameObject().getComponent<kb::BoxCollider>();
                OpenCorner c;
                c.name = cornerName(m->gameObject().name());
                c.offset = frame.inverseTransformPoint(m->transform().position()) - centre;
                c.halfSize = box ? box->size().x * 0.5f : 0.f;
                open.push_back(std::move(c));
            }
            text = advice(open, {body->size().x * 0.5f, body->size().z * 0.5f});
        }
    }
    if (text == shown_) return;
    shown_ = text;
    if (Label) Label->text = text;
    if (Panel) Panel->setActive(!text.empty());
}

}  // namespace kerbside
