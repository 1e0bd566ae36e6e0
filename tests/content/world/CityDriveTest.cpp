// The city under a real bus: the road carries it without a scrape, and a bus
// that steers off the road meets the "GroundCollider" terrain with its body.

#include <gtest/gtest.h>

#include "content/ContentPaths.h"
#include "content/buses/BusCatalogue.h"
#include "content/buses/BusTemplates.h"
#include "content/world/CityBuilder.h"
#include "content/world/CityMap.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/support/RuntimeFixture.h"

namespace {

/// Counts the bus's collisions, and those with the terrain that fails a level.
class ContactCount : public kb::Component {
    KB_COMPONENT(ContactCount)
public:
    int collisions = 0;
    int ground = 0;

protected:
    void onCollisionEnter(const kb::Collision& c) override {
        ++collisions;
        if (c.compareTag("GroundCollider")) ++ground;
    }
};

class CityDrive : public kbtest::RuntimeFixture {
protected:
    content::CityMap city = content::loadCityMap(content::dataDir() / "city.json");
    kb::VehicleController* bus = nullptr;
    ContactCount* contacts = nullptr;

    /// A bus in the northbound lane of the avenue between "central_market" and
    /// "central_station", 30 m past the junction, at rest.
    void SetUp() override {
        kb::Runtime::BuildScope scope(rt);
        rt.get<kb::PhysicsWorld>();
        content::buildCity(rt, city);
        kb::GameObject& root = *content::buildBus(rt, content::shippedBuses().at(0)).root;
        root.transform().setPosition({2.5f, 0.05f, -20});
        bus = root.getComponent<kb::VehicleController>();
        bus->engineRunning = true;  // as after the START button
        contacts = &root.addComponent<ContactCount>();
    }

    void drive(float throttle, float steering, double secs) {
        bus->setThrottle(throttle);
        bus->setSteering(steering);
        seconds(secs);
    }
};

TEST_F(CityDrive, TheRoadCarriesABusWithoutAScrape) {
    seconds(1);  // settle on the suspension
    drive(0.6f, 0, 8);
    EXPECT_GT(bus->currentSpeedKmh(), 25.f);
    EXPECT_GT(bus->transform().position().z, 0.f);  // 20 m and more up the lane
    EXPECT_EQ(contacts->collisions, 0);
}

TEST_F(CityDrive, ABusSteeredOffTheRoadTouchesTheGround) {
    seconds(1);
    drive(0.5f, 0, 3);
    EXPECT_EQ(contacts->ground, 0);
    drive(0.5f, 1, 6);  // full right lock: over the kerb and the pavement
    EXPECT_GE(contacts->ground, 1);
}

}  // namespace
