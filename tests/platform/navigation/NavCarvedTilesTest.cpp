// The run's kept carved tiles: found only for the same tile under exactly
// the same carves, and no more than its capacity kept, the least recently
// used dropped first.

#include <gtest/gtest.h>

#include <vector>

#include "platform/navigation/NavCarvedTiles.h"

namespace {

TEST(NavCarvedTiles, KeepsTheMostRecentlyUsedTilesUpToItsCapacity) {
    kb::NavCarvedTiles kept;
    std::vector<kb::NavCarve> carves(kb::NavCarvedTiles::kCapacity + 2);
    for (size_t i = 0; i < carves.size(); ++i) carves[i].bottom = static_cast<float>(i);
    auto keep = [&](size_t i) { kept.keep(0, 0, {&carves[i]}, {static_cast<unsigned char>(i)}, static_cast<int>(i)); };
    auto has = [&](size_t i) {
        std::vector<unsigned char> bytes;
        int polygons = -1;
        return kept.find(0, 0, {&carves[i]}, bytes, polygons) && bytes == std::vector<unsigned char>{static_cast<unsigned char>(i)} &&
               polygons == static_cast<int>(i);
    };
    for (size_t i = 0; i < kb::NavCarvedTiles::kCapacity; ++i) keep(i);
    EXPECT_TRUE(has(0));  // used: now the most recent
    keep(kb::NavCarvedTiles::kCapacity);
    keep(kb::NavCarvedTiles::kCapacity + 1);
    EXPECT_EQ(kept.size(), kb::NavCarvedTiles::kCapacity);
    EXPECT_TRUE(has(0));
    EXPECT_FALSE(has(1)) << "the least recently used went first";
    EXPECT_FALSE(has(2));
    EXPECT_TRUE(has(3));
    EXPECT_TRUE(has(kb::NavCarvedTiles::kCapacity + 1));
    std::vector<unsigned char> bytes;
    int polygons = 0;
    EXPECT_FALSE(kept.find(1, 0, {&carves[3]}, bytes, polygons)) << "another tile";
    EXPECT_FALSE(kept.find(0, 0, {&carves[3], &carves[4]}, bytes, polygons)) << "other carves over it";
}

}  // namespace
