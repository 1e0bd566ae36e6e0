// The world's labels as quads: a picture fills its box where the object
// stands and turns with it; a text is centred in its box and a long one is
// shrunk to the box's width instead of running off the plate; hidden labels
// and empty texts draw nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "frontend/render/WorldLabelRenderer.h"
#include "frontend/ui/FontAtlas.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/WorldLabel.h"

namespace {

using kb::frontend::buildWorldLabelQuads;
using kb::frontend::LabelBatch;

struct Extent {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

Extent extentOf(const LabelBatch& batch) {
    Extent e;
    for (const auto& v : batch.vertices) {
        e.minX = std::min(e.minX, v.position.x);
        e.maxX = std::max(e.maxX, v.position.x);
        e.minY = std::min(e.minY, v.position.y);
        e.maxY = std::max(e.maxY, v.position.y);
    }
    return e;
}

kb::WorldLabel& label(kb::Runtime& rt, const std::string& text, kb::Vec2 size) {
    auto& l = rt.createObject("Label").addComponent<kb::WorldLabel>();
    l.text = text;
    l.size = size;
    return l;
}

TEST(WorldLabelQuads, APictureFillsItsBoxWhereTheObjectStandsAndTurnsWithIt) {
    kb::Runtime rt;
    kb::frontend::FontAtlas font;
    auto& l = label(rt, "", {0.6f, 0.4f});
    auto sprite = std::make_shared<kb::Sprite>();
    sprite->texture = std::make_shared<kb::Texture>("Logo", 8, 8);
    l.sprite = sprite;
    l.transform().setPosition({10, 2, 0});
    l.transform().setEulerAngles({0, 90, 0});  // on a bus's left side: the box runs along -z
    const auto batches = buildWorldLabelQuads(rt, font);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].texture, sprite->texture);
    ASSERT_EQ(batches[0].vertices.size(), 6u);
    float minZ = 1e9f, maxZ = -1e9f;
    for (const auto& v : batches[0].vertices) {
        EXPECT_NEAR(v.position.x, 10.f, 1e-4f);
        minZ = std::min(minZ, v.position.z);
        maxZ = std::max(maxZ, v.position.z);
    }
    EXPECT_NEAR(maxZ - minZ, 0.6f, 1e-4f);
    EXPECT_NEAR(extentOf(batches[0]).maxY - extentOf(batches[0]).minY, 0.4f, 1e-4f);
    // Where the box's left edge (local -x) lands: +z, so it reads left to right from outside.
    const auto& first = batches[0].vertices.front();  // the box's bottom-left corner
    EXPECT_NEAR(first.position.z, 0.3f, 1e-4f);
}

TEST(WorldLabelQuads, TextIsCentredInItsBoxAndALongOneShrinksToTheWidth) {
    kb::Runtime rt;
    kb::frontend::FontAtlas font;
    ASSERT_TRUE(font.loaded());
    const kb::Vec2 plate{0.8f, 0.22f};
    label(rt, "1234", plate);
    auto built = buildWorldLabelQuads(rt, font);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].texture, font.texture());
    EXPECT_EQ(built[0].vertices.size(), 4u * 6u);
    const Extent shortText = extentOf(built[0]);
    EXPECT_NEAR(shortText.minX + shortText.maxX, 0.f, 0.02f);  // centred
    EXPECT_LT(shortText.maxX - shortText.minX, plate.x * 0.6f);
    EXPECT_LT(shortText.maxY - shortText.minY, plate.y);
    EXPECT_GT(shortText.maxY - shortText.minY, plate.y * 0.4f);

    kb::Runtime rt2;
    label(rt2, "A PLATE FAR TOO LONG FOR ANY BUS", plate);
    built = buildWorldLabelQuads(rt2, font);
    ASSERT_EQ(built.size(), 1u);
    const Extent longText = extentOf(built[0]);
    EXPECT_LE(longText.maxX, plate.x * 0.5f);
    EXPECT_GE(longText.minX, -plate.x * 0.5f);
    EXPECT_LT(longText.maxY - longText.minY, (shortText.maxY - shortText.minY) * 0.6f);  // smaller letters
}

TEST(WorldLabelQuads, HiddenLabelsAndEmptyTextsDrawNothing) {
    kb::Runtime rt;
    kb::frontend::FontAtlas font;
    label(rt, "", {1, 1});
    label(rt, "KB 21", {1, 1}).gameObject().setActive(false);
    label(rt, "KB 21", {0, 0.2f});
    EXPECT_TRUE(buildWorldLabelQuads(rt, font).empty());
}

}  // namespace
