// A pinned run: the first level (the shortest), played by the autoplay driver
// on a fresh store with a fixed seed, must end in exactly the same state every
// time on every build: the bus's final pose to the bit, the stored coins and
// the game time of every stage, folded into one digest. A change that keeps
// the game deterministic but alters play changes the digest; the failure
// prints the new one so that the change is made knowingly.

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/PreferenceKeys.h"
#include "autoplay/Autoplay.h"
#include "content/ContentRegistry.h"
#include "level/GameplayController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace {

// Update this pin only for a change that is meant to alter play.
constexpr uint64_t kPinnedDigest = 0x3f57106ef7b5f3feull;
constexpr int kLevel = 0;
constexpr uint64_t kSeed = 20240601;

/// 64-bit FNV-1a over the exact bits of what it is given.
class Digest {
public:
    void add(uint64_t bits) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (bits >> (8 * i)) & 0xff;
            hash_ *= 0x100000001b3ull;
        }
    }
    void add(float f) { add(uint64_t(std::bit_cast<uint32_t>(f))); }
    void add(double d) { add(std::bit_cast<uint64_t>(d)); }
    void add(int i) { add(uint64_t(uint32_t(i))); }
    void add(const std::string& s) {
        add(uint64_t(s.size()));
        for (unsigned char c : s) add(uint64_t(c));
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::string hex(uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%016" PRIx64 "ull", v);
    return buf;
}

TEST(GoldenRun, TheFirstLevelPlaysToThePinnedEnd) {
    kb::Log::setQuiet(true);
    kb::Runtime rt;
    rt.setStore(kb::PreferenceStore::openInMemory());
    rt.random().setSeed(kSeed);
    content::registerAll(rt);
    const autoplay::AutoplayResult run = autoplay::playLevel(rt, kLevel);
    kb::Log::setQuiet(false);
    ASSERT_TRUE(run.completed) << run.stuck;

    auto* controller = rt.findObjectOfType<kerbside::GameplayController>();
    ASSERT_NE(controller, nullptr) << "the level's scene is gone after the run";
    ASSERT_TRUE(controller->currentVehicle);
    const kb::Transform& bus = controller->currentVehicle->transform();
    const kb::Vec3 position = bus.position();
    const kb::Quat rotation = bus.rotation();
    const int coins = rt.store().getInt(kerbside::keys::TotalCoins);

    // The bus ends on the drop bay's stop mark; where the driver had brought it
    // to a stop before it was placed there is kept too, and goes in as well.
    const kb::Vec3 stoppedAt = controller->VehicleOriginalPos;
    const kb::Quat stoppedFacing = controller->VehicleOriginalRot;

    Digest digest;
    for (const kb::Vec3& v : {position, stoppedAt})
        for (int i = 0; i < 3; ++i) digest.add(v[i]);
    for (const kb::Quat& q : {rotation, stoppedFacing})
        for (float c : {q.x, q.y, q.z, q.w}) digest.add(c);
    digest.add(coins);
    digest.add(int(run.stages.size()));
    std::string played;
    for (const auto& stage : run.stages) {
        digest.add(stage.gameTime);
        digest.add(stage.text);
        played += "  " + autoplay::formatStage(stage) + "\n";
    }
    char pose[400];
    std::snprintf(pose, sizeof pose, "  bus at (%.9g, %.9g, %.9g), rotation (%.9g, %.9g, %.9g, %.9g), stopped at (%.9g, %.9g, %.9g)\n",
                  position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w, stoppedAt.x,
                  stoppedAt.y, stoppedAt.z);
    EXPECT_EQ(digest.value(), kPinnedDigest)
        << "level " << kLevel << " with seed " << kSeed << " no longer plays as pinned:\n"
        << pose << "  coins " << coins << "\n"
        << played << "If this change of play is meant, set kPinnedDigest in " << __FILE__ << " to "
        << hex(digest.value()) << ".";
}

}  // namespace
