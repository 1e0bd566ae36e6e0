// The buses file and the bus templates built from it.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/ContentError.h"
#include "content/buses/BusBodyMesh.h"
#include "content/buses/BusCatalogue.h"
#include "content/buses/BusTemplates.h"
#include "level/InnerCamera.h"
#include "passengers/PassengersSitPositions.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/support/RuntimeFixture.h"

namespace {

/// One valid bus, as text, with one field replaced.
std::string busesWith(const std::string& field, const std::string& value) {
    // The base bus has to pass the parser as it stands, so that a refusal in a test can only come
    // from the one field changed below.
    nlohmann::json bus = nlohmann::json::parse(R"({
        "name": "Test", "body": "#ff0000", "accent": [0, 0, 0], "length": 12, "width": 2.5, "height": 3,
        "mass": 12000, "enginePower": 250, "maxSpeedKmh": 85, "wheelRadius": 0.5, "axles": [4, -3],
        "seats": 16, "doors": [4.5, 0], "price": 0, "speedStat": 5, "brakesStat": 5, "handlingStat": 5,
        "patternColors": ["#ff0000"]})");
    // "<absent>" is tested first because it is not JSON and would make the parse below throw.
    // Other values must be JSON text, so a string brings its own quotes ("\"red\""), and a name
    // the base lacks, such as "colour", is added as a new field.
    if (value == "<absent>") bus.erase(field);
    else bus[field] = nlohmann::json::parse(value);
    nlohmann::json doc;
    // The list holds three copies because a catalogue of too few buses is refused too. All three
    // carry the changed field, and the expected messages name buses[0], so the parser has to
    // report the first bad bus.
    doc["buses"] = {bus, bus, bus};
    return doc.dump();
}

}  // namespace

TEST(BusCatalogue, TheShippedFileHoldsAtLeastThreeBuses) {
    const auto& buses = content::shippedBuses();
    ASSERT_GE(buses.size(), content::kMinBuses);
    for (const auto& b : buses) EXPECT_GE(b.seats, 12) << b.name;  // room for every passenger slot
}

// Each row swaps one field into the valid bus and expects a ContentError that names the file, the
// bus index and the path of the field, down to the array element where one is at fault: axles [-3,
// 4] fail at axles[1], the first one that lies ahead of its predecessor.
TEST(BusCatalogue, EveryBadFieldIsNamedWithTheBusIndex) {
    const struct {
        const char* field;
        const char* value;
        const char* message;
    } cases[] = {
        {"mass", "\"heavy\"", "buses[0].mass: expected a number"},
        {"mass", "100", "buses[0].mass: must be between"},
        {"body", "\"red\"", "buses[0].body: expected a colour"},
        {"axles", "[4]", "buses[0].axles: needs at least 2"},
        {"axles", "[-3, 4]", "buses[0].axles[1]: axles must run from front to back"},
        {"axles", "[4, -1, -2, -3]", "buses[0].axles: a bus has two or three axles"},
        {"axles", "[9, -3]", "buses[0].axles[0]: must be between"},
        {"seats", "4", "buses[0].seats: must be between"},
        {"doors", "<absent>", "buses[0].doors: missing"},
        {"colour", "1", "buses[0].colour: unknown field"},
        {"shape", "{\"lights\": \"oval\"}", "buses[0].shape.lights: must be \"round\" or \"square\""},
        {"shape", "{\"windowRows\": 2}", "buses[0].shape.windowRows: two rows of windows need a height"},
        {"shape", "{\"noseRounding\": 2}", "buses[0].shape.noseRounding: must be between"},
        {"shape", "{\"rim\": \"shiny\"}", "buses[0].shape.rim: expected a colour"},
        {"shape", "{\"fins\": true}", "buses[0].shape.fins: unknown field"},
    };
    for (const auto& c : cases) {
        try {
            content::parseBusCatalogue(busesWith(c.field, c.value));
            // Reached only when the parser returned without throwing. ADD_FAILURE does not leave
            // the test, so the remaining rows still run.
            ADD_FAILURE() << c.field << " = " << c.value << " was accepted";
        } catch (const content::ContentError& e) {
            // A substring match: the file name and field path must stand together, while text
            // after the expected part may vary, such as the limits that follow "must be between".
            EXPECT_NE(std::string(e.what()).find(std::string("buses.json: ") + c.message), std::string::npos)
                << e.what();
        }
    }
    EXPECT_THROW(content::parseBusCatalogue("{\"buses\": []}"), content::ContentError);
    // Text that is not JSON at all must also surface as a ContentError, not as the JSON library's
    // own exception.
    EXPECT_THROW(content::parseBusCatalogue("not json"), content::ContentError);
}

TEST(BusCatalogue, ShapeFieldsAreReadAndEachHasADefault) {
    // Price is already 0 in the base bus, so this replaces nothing and gives a bus with no shape
    // object at all.
    const auto plain = content::parseBusCatalogue(busesWith("price", "0"));
    EXPECT_TRUE(plain[0].shape.roundLights);
    EXPECT_EQ(plain[0].shape.windowRows, 1);
    EXPECT_GT(plain[0].shape.noseRounding, 0.f);
    const auto shaped = content::parseBusCatalogue(
        busesWith("shape", R"({"noseRounding": 0.1, "windowsPerRow": 4, "lights": "square", "mirrors": false,
                              "rim": "#101010", "wheelArches": false})"));
    const content::BusShape& s = shaped[0].shape;
    EXPECT_FLOAT_EQ(s.noseRounding, 0.1f);
    EXPECT_EQ(s.windowsPerRow, 4);
    EXPECT_FALSE(s.roundLights);
    EXPECT_FALSE(s.mirrors);
    EXPECT_FALSE(s.wheelArches);
    // Hex 10 is 16, so the red channel is 16 / 255, about 0.063: the plain byte fraction with no
    // gamma conversion.
    EXPECT_NEAR(s.rim.r, 16.f / 255.f, 1e-3f);
    EXPECT_FLOAT_EQ(s.roofRounding, content::BusShape{}.roofRounding);  // unset: the default
}

TEST(BusBodyMesh, TheBodyFillsItsSizeFacesOutwardAndWindowsLeaveTheDoorsClear) {
    for (const content::BusSpec& spec : content::shippedBuses()) {
        // The 0.45 given here is used again as the body's lower edge when the middle is worked out
        // below; the two must stay equal.
        const content::BusBodyFrame frame = content::busBodyFrame(spec, 0.45f);
        kb::MeshPtr body = content::busBody(frame);
        auto [lo, hi] = body->bounds();
        EXPECT_NEAR(hi.z - lo.z, spec.length, 1e-3f) << spec.name;
        EXPECT_NEAR(hi.x - lo.x, spec.width, 1e-3f) << spec.name;
        // Only the top is compared with the height, since the body starts above the ground and its
        // own extent is shorter than that.
        EXPECT_NEAR(hi.y, spec.height, 1e-3f) << spec.name;
        ASSERT_EQ(body->normals.size(), body->positions.size());
        ASSERT_EQ(body->uvs.size(), body->positions.size());
        // Every face points away from the middle of the bus, and the nose is rounded:
        // the front's top corners are cut back from the box's corner.
        const kb::Vec3 middle{0, (0.45f + spec.height) * 0.5f, 0};
        for (size_t t = 0; t + 2 < body->indices.size(); t += 3) {
            const kb::Vec3 &a = body->positions[body->indices[t]], &b = body->positions[body->indices[t + 1]],
                           &c = body->positions[body->indices[t + 2]];
            // The cross product follows the winding of the indices, so a triangle listed in the
            // wrong order gives a normal that points inward and fails below.
            const kb::Vec3 face = glm::cross(b - a, c - a);
            // A triangle with no area has no direction; its dot product would be about 0 and fail
            // the strict comparison.
            if (glm::length(face) < 1e-8f) continue;
            EXPECT_GT(glm::dot(face, (a + b + c) / 3.f - middle), 0.f) << spec.name << " triangle " << t / 3;
        }
        for (const kb::Vec3& p : body->positions) {
            const bool topFrontCorner = p.z > frame.front - 0.01f && p.y > spec.height - 0.01f;
            // With a half width of 1.25 and a nose of 0.3, a point on the top front edge may reach
            // 0.96 to either side; a square corner at 1.25 would fail.
            EXPECT_FALSE(topFrontCorner && std::fabs(p.x) > frame.halfWidth - frame.nose + 0.01f) << spec.name;
        }

        // No window pane on the right-hand side where a door slides.
        kb::MeshPtr windows = content::busSideWindows(frame, spec);
        // Without any panes the loop below would check nothing and pass.
        ASSERT_FALSE(windows->positions.empty());
        for (const kb::Vec3& p : windows->positions)
            for (float door : spec.doors)
                EXPECT_FALSE(p.x > 0 && std::fabs(p.z - door) < 0.5f) << spec.name << " pane over the door at " << door;
    }
}

class BusTemplateTest : public kbtest::RuntimeFixture {};

TEST_F(BusTemplateTest, EveryBusHasWhatTheLevelCodeReachesFor) {
    // Templates must be registered before they can be instantiated by name. The names come back in
    // catalogue order, which lets one index pick both the name and its spec.
    const auto names = content::registerBusTemplates(rt, content::shippedBuses());
    for (size_t i = 0; i < names.size(); ++i) {
        const content::BusSpec& spec = content::shippedBuses()[i];
        kb::GameObject* bus = rt.instantiate(names[i]);
        ASSERT_TRUE(bus) << names[i];
        EXPECT_TRUE(bus->compareTag("Player"));
        // The tag is checked on the object that holds each collider, because a tag on the root
        // alone would not show on a child's collider.
        for (auto* c : bus->getComponentsInChildren<kb::Collider>(true)) EXPECT_TRUE(c->gameObject().compareTag("Player"));

        kb::Transform* viper = bus->transform().find("Viper");
        ASSERT_TRUE(viper && viper->parent() == &bus->transform()) << "a \"Viper\" child directly under the root";
        EXPECT_EQ(viper->gameObject().getComponentsInChildren<kb::Animator>(true).size(), 3u);  // windscreen pair, rear

        auto* inner = bus->getComponentInChildren<kerbside::InnerCamera>(true);
        ASSERT_TRUE(inner);
        EXPECT_TRUE(inner->RearMirror && inner->ObjToDeactivate);

        auto* seats = bus->getComponent<kerbside::PassengersSitPositions>();
        ASSERT_TRUE(seats);
        EXPECT_EQ(static_cast<int>(seats->Positions.size()), spec.seats);
        EXPECT_EQ(seats->doors.size(), spec.doors.size());
        for (auto& door : seats->doors) EXPECT_TRUE(door->getComponent<kb::Animator>()->hasParameter("DoorOpen"));

        auto* vehicle = bus->getComponent<kb::VehicleController>();
        ASSERT_TRUE(vehicle);
        // Two wheels to an axle: axles at [4, -3] give 4 wheels, a third axle makes 6.
        EXPECT_EQ(vehicle->wheels.size(), spec.axles.size() * 2);
        int steered = 0, driven = 0;
        for (auto& w : vehicle->wheels) {
            // The flags are added as 0 or 1, which counts the wheels that have them.
            steered += w.steered;
            driven += w.driven;
        }
        // Exactly one pair steers and one pair drives whatever the axle count, so a three-axle bus
        // has at least two wheels that do neither.
        EXPECT_EQ(steered, 2);
        EXPECT_EQ(driven, 2);
    }
}

TEST_F(BusTemplateTest, TheDoorsOpenAndCloseOnTheirParameters) {
    content::registerBusTemplates(rt, content::shippedBuses());
    kb::GameObject* bus = rt.instantiate(content::busTemplateName(0));
    auto* seats = bus->getComponent<kerbside::PassengersSitPositions>();
    kb::GameObject& door = *seats->doors[0];
    // Taken in the door's local space and before the first frame, so movement of the bus does not
    // count and closing must bring the door back to the pose it was built with.
    const kb::Vec3 closed = door.transform().localPosition();
    frames(1);
    seats->DoorOpen();
    // The door slides over several frames, so the test gives it a second of game time before
    // measuring, and the same again after closing.
    seconds(1.0);
    EXPECT_GT(glm::length(door.transform().localPosition() - closed), 0.5f);
    seats->DoorClose();
    seconds(1.0);
    EXPECT_LT(glm::length(door.transform().localPosition() - closed), 0.01f);
}
