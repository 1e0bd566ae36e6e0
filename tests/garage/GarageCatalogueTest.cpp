// The garage's items as the data file gives them: the shipped file loads, and
// a prefix with a digit, a shared prefix, an unknown rim style or a missing
// pattern colour stop the load with a message naming the field.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "content/ContentError.h"
#include "content/ContentPaths.h"
#include "content/garage/GarageCatalogue.h"

namespace {

// Loads the shipped buses.json as text and checks what the parsers make of it. One test parses the
// text as it stands, both with a ready bus list and in one pass, and compares the two results. The
// other feeds damaged copies to both parsers and expects a ContentError that names the field. A
// file that cannot be opened gives an empty string here, so the trouble shows up later, in the
// parse or in the search for a case's text.
std::string shippedText() {
    std::ifstream in(content::dataDir() / "buses.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GarageCatalogueTest, TheShippedGarageHasPricedItemsForFiveBusesWithTwoSixWheelers) {
    const auto& buses = content::shippedBuses();
    const auto garage = content::parseGarageCatalogue(shippedText(), buses);
    ASSERT_GE(buses.size(), 5u);
    EXPECT_GE(std::count_if(buses.begin(), buses.end(), [](const content::BusSpec& b) { return b.axles.size() == 3; }), 2);
    EXPECT_EQ(buses.front().price, 0);
    EXPECT_EQ(garage.colors.items.front().price, 0);
    EXPECT_EQ(garage.patterns.items.front().kind, content::LiveryKind::Plain);
    EXPECT_GE(garage.tyres.items.size(), 4u);
    // Read in one pass, the file gives the same buses and garage.
    const auto both = content::parseBusesFile(shippedText());
    // Stops the test on a length mismatch, because the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(both.buses.size(), buses.size());
    for (size_t i = 0; i < buses.size(); ++i) EXPECT_EQ(both.buses[i].name, buses[i].name);
    EXPECT_EQ(both.garage.busPrefix, garage.busPrefix);
    EXPECT_EQ(both.garage.colors.items.size(), garage.colors.items.size());
    EXPECT_EQ(both.garage.tyres.items.size(), garage.tyres.items.size());
}

TEST(GarageCatalogueTest, BadPrefixesAndMissingPatternColoursStopTheLoad) {
    const auto& buses = content::shippedBuses();
    // Each case swaps the first match of "from" for "to" and expects "message" somewhere in the
    // error text. The second case gives the tyres the prefix the colours already use.
    struct Case {
        std::string from, to, message;
    } cases[] = {
        {"\"prefix\": \"Paint\"", "\"prefix\": \"P1\"", "garage.colors.prefix: a prefix is made of letters only"},
        {"\"prefix\": \"Tyre\"", "\"prefix\": \"Paint\"", "garage.tyres: uses the prefix \"Paint\""},
        {"\"prefix\": \"Tyre\"", "\"prefix\": \"Tyre2\"", "garage.tyres.prefix: a prefix is made of letters only"},
        {"\"rim\": \"dish\"", "\"rim\": \"wooden\"", "garage.tyres.items[4].rim: is not one of steel, star"},
        {"\"busPrefix\": \"Bus\"", "\"busPrefix\": \"\"", "garage.busPrefix"},
    };
    for (const Case& c : cases) {
        std::string text = shippedText();
        const auto at = text.find(c.from);
        // A case whose text has left the data file must stop here, since replace throws
        // out_of_range when given npos.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        try {
            content::parseGarageCatalogue(text, buses);
            ADD_FAILURE() << "loaded with " << c.to;
        } catch (const content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        try {
            content::parseBusesFile(text, "mine.json");
            ADD_FAILURE() << "the buses file loaded with " << c.to;
        } catch (const content::ContentError& e) {
            // The file name given to the parser must stand directly before the field path, so both
            // are searched for as one string.
            EXPECT_NE(std::string(e.what()).find("mine.json: " + c.message), std::string::npos) << e.what();
        }
    }
    auto fewer = buses;
    // The text stays valid here. Only the copied bus list is short, by one pattern colour on bus
    // 1, so the error has to come from checking the garage against the buses.
    fewer[1].patternColors.pop_back();
    EXPECT_THROW(content::parseGarageCatalogue(shippedText(), fewer), content::ContentError);
}

}  // namespace
