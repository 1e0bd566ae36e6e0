#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "frontend/render/StaticBatcher.h"
#include "platform/render/Primitives.h"

namespace {

using kb::frontend::DrawItem;
using kb::frontend::MergedBatch;
using kb::frontend::StaticBatcher;

/// A renderer as the gatherer reports it: mesh, material, matrix and a life token.
struct FakeRenderer {
    std::shared_ptr<char> life = std::make_shared<char>(0);
    DrawItem item;
};

class StaticBatcherTest : public ::testing::Test {
public:
    kb::MeshPtr box = kb::primitives::box();
    kb::TexturePtr facade = std::make_shared<kb::Texture>();
    std::vector<std::unique_ptr<FakeRenderer>> renderers;

    kb::MaterialPtr material(kb::Color c) {
        auto m = std::make_shared<kb::Material>("Facade", c);
        m->mainTexture = facade;
        return m;
    }
    FakeRenderer& add(kb::MaterialPtr mat, kb::Vec3 at, kb::Vec3 scale = {1, 1, 1}) {
        auto r = std::make_unique<FakeRenderer>();
        r->item.mesh = box;
        r->item.material = std::move(mat);
        r->item.model = glm::scale(glm::translate(kb::Mat4(1.f), at), scale);
        r->item.source = r.get();
        r->item.life = r->life;
        renderers.push_back(std::move(r));
        return *renderers.back();
    }
    /// One frame of the batcher over the renderers still listed.
    void frame(StaticBatcher& b, int times = 1) {
        for (int i = 0; i < times; ++i) {
            std::vector<DrawItem> items;
            for (auto& r : renderers) items.push_back(r->item);
            std::vector<std::pair<kb::Vec3, float>> bounds(items.size(), {kb::Vec3(0), 0.87f});
            b.update(items, bounds);
        }
    }
    size_t batchedCount(const StaticBatcher& b) {
        size_t n = 0;
        for (size_t i = 0; i < renderers.size(); ++i) n += b.inBatch(i);
        return n;
    }
    static int liveBatches(const StaticBatcher& b) {
        return static_cast<int>(std::count_if(b.batches().begin(), b.batches().end(), [](const MergedBatch& m) { return m.live; }));
    }
};

// The merged mesh holds every renderer's triangles where the renderer would
// draw them, in its material's colour, wound as seen: a mirrored renderer's
// triangles are turned so that one winding fits the whole batch.
TEST_F(StaticBatcherTest, MergedTrianglesAreTheRenderersTrianglesInTheWorld) {
    StaticBatcher b;
    const kb::Color red(1, 0, 0), blue(0, 0, 1);
    add(material(red), {2, 0, 3});
    add(material(blue), {5, 1, 3}, {-1, 1, 1});  // mirrored
    frame(b, StaticBatcher::kSettleFrames);
    ASSERT_EQ(batchedCount(b), 2u);
    ASSERT_EQ(liveBatches(b), 1) << "two colours of one facade share a batch";
    const MergedBatch& m = *std::find_if(b.batches().begin(), b.batches().end(), [](auto& x) { return x.live; });
    EXPECT_EQ(m.items, 2);
    EXPECT_EQ(m.material->color, kb::Color::white());
    EXPECT_EQ(m.material->mainTexture, facade);
    ASSERT_EQ(m.indices.size(), box->indices.size() * 2);

    auto vertex = [&](uint32_t i) { return kb::Vec3(m.vertices[i * 12], m.vertices[i * 12 + 1], m.vertices[i * 12 + 2]); };
    auto colour = [&](uint32_t i) { return kb::Color(m.vertices[i * 12 + 8], m.vertices[i * 12 + 9], m.vertices[i * 12 + 10]); };
    for (size_t r = 0; r < 2; ++r) {
        const kb::Mat4& model = renderers[r]->item.model;
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        for (size_t t = 0; t < box->indices.size(); t += 3) {
            std::array<kb::Vec3, 3> expected;
            for (int k = 0; k < 3; ++k) expected[size_t(k)] = kb::Vec3(model * kb::Vec4(box->positions[box->indices[t + size_t(k)]], 1.f));
            if (mirrored) std::swap(expected[1], expected[2]);
            const size_t at = r * box->indices.size() + t;
            for (int k = 0; k < 3; ++k) {
                const uint32_t v = m.indices[at + size_t(k)];
                EXPECT_NEAR(glm::distance(vertex(v), expected[size_t(k)]), 0.f, 1e-5f);
                EXPECT_EQ(colour(v), r == 0 ? red : blue);
            }
        }
    }
    EXPECT_NEAR(m.centre.x, 3.5f, 1e-4f);  // 1.5 to 5.5
}

// What takes a renderer out of its batch, and when it may come back.
TEST_F(StaticBatcherTest, AChangedRendererLeavesItsBatchAndWaitsLongerToReturn) {
    struct Case {
        const char* what;
        std::function<void(FakeRenderer&, StaticBatcherTest&)> change;
    };
    const std::vector<Case> cases = {
        {"moved", [](FakeRenderer& r, StaticBatcherTest&) { r.item.model = glm::translate(r.item.model, {0, 0, 1}); }},
        {"recoloured", [](FakeRenderer& r, StaticBatcherTest&) { r.item.material->color = kb::Color(0, 1, 0); }},
        {"material swapped", [](FakeRenderer& r, StaticBatcherTest& t) { r.item.material = t.material(kb::Color(0, 1, 0)); }},
        {"mesh edited", [](FakeRenderer& r, StaticBatcherTest&) { ++r.item.mesh->version; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderers.clear();
        StaticBatcher b;
        add(material(kb::Color(1, 0, 0)), {0, 0, 0});
        FakeRenderer& mover = add(material(kb::Color(1, 0, 0)), {3, 0, 0});
        mover.item.mesh = kb::primitives::box();  // its own, so editing it leaves the other alone
        frame(b, StaticBatcher::kSettleFrames);
        ASSERT_EQ(batchedCount(b), 2u);
        const int version = std::find_if(b.batches().begin(), b.batches().end(), [](auto& x) { return x.live; })->version;

        c.change(mover, *this);
        frame(b);
        EXPECT_TRUE(b.inBatch(0));
        EXPECT_FALSE(b.inBatch(1));
        ASSERT_EQ(liveBatches(b), 1);
        const MergedBatch& left = *std::find_if(b.batches().begin(), b.batches().end(), [](auto& x) { return x.live; });
        EXPECT_EQ(left.items, 1);
        EXPECT_GT(left.version, version) << "rebuilt without it";

        // Still again: it waits four times the first settling (counting the
        // frame of the change) before it returns.
        frame(b, StaticBatcher::kSettleFrames * 4 - 2);
        EXPECT_FALSE(b.inBatch(1));
        frame(b);
        EXPECT_TRUE(b.inBatch(1));
    }
}

// A destroyed renderer's batch is rebuilt without it; a new renderer that the
// allocator puts at the old address is a stranger, not the old one unchanged.
TEST_F(StaticBatcherTest, DestroyedRenderersAreForgottenAndTheirAddressesNotTrusted) {
    StaticBatcher b;
    add(material(kb::Color(1, 0, 0)), {0, 0, 0});
    add(material(kb::Color(1, 0, 0)), {3, 0, 0});
    frame(b, StaticBatcher::kSettleFrames);
    ASSERT_EQ(batchedCount(b), 2u);

    renderers[1]->life.reset();  // destroyed: the gatherer no longer reports it
    auto gone = std::move(renderers[1]);
    renderers.pop_back();
    frame(b);
    ASSERT_EQ(liveBatches(b), 1);
    EXPECT_EQ(std::find_if(b.batches().begin(), b.batches().end(), [](auto& x) { return x.live; })->items, 1);

    // Same address, same data, but a new life: it settles like any new renderer.
    auto stranger = std::make_unique<FakeRenderer>();
    stranger->item = gone->item;
    stranger->item.life = stranger->life;
    renderers.push_back(std::move(stranger));
    frame(b);
    EXPECT_FALSE(b.inBatch(1));
    frame(b, StaticBatcher::kSettleFrames);
    EXPECT_TRUE(b.inBatch(1));

    // Every renderer gone (a scene change): no batch is left holding a texture.
    renderers.clear();
    frame(b);
    EXPECT_EQ(liveBatches(b), 0);
    for (const MergedBatch& m : b.batches()) EXPECT_EQ(m.material, nullptr);
}

// See-through materials stay single (they are sorted far to near each frame),
// and batches are cut by tile so distant streets can be culled.
TEST_F(StaticBatcherTest, TransparentRenderersStaySingleAndTilesSplitBatches) {
    StaticBatcher b;
    auto glass = material(kb::Color(1, 1, 1, 0.5f));
    glass->shading = kb::ShadingMode::Transparent;
    add(glass, {0, 0, 0});
    add(material(kb::Color(1, 0, 0)), {1, 0, 0});
    add(material(kb::Color(1, 0, 0)), {StaticBatcher::kTileSize * 2.5f, 0, 0});
    frame(b, StaticBatcher::kSettleFrames);
    EXPECT_FALSE(b.inBatch(0));
    EXPECT_TRUE(b.inBatch(1));
    EXPECT_TRUE(b.inBatch(2));
    EXPECT_EQ(liveBatches(b), 2);
}

}  // namespace
