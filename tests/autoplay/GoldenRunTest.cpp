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
#include "autoplay/RunDigest.h"
#include "content/ContentRegistry.h"
#include "level/GameplayController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace {

// Update this pin only for a change that is meant to alter play.
constexpr uint64_t kPinnedDigest = 0x7902c9df0c7ffe69ull;
constexpr int kLevel = 0;
constexpr uint64_t kSeed = 20240601;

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

    // The one fold of a run's end, shared with the replays.
    const uint64_t digest = autoplay::finalRunDigest(rt, run.stages);
    std::string played;
    for (const auto& stage : run.stages) played += "  " + autoplay::formatStage(stage) + "\n";
    char pose[400];
    std::snprintf(pose, sizeof pose, "  bus at (%.9g, %.9g, %.9g), rotation (%.9g, %.9g, %.9g, %.9g), stopped at (%.9g, %.9g, %.9g)\n",
                  position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w, stoppedAt.x,
                  stoppedAt.y, stoppedAt.z);
    EXPECT_EQ(digest, kPinnedDigest)
        << "level " << kLevel << " with seed " << kSeed << " no longer plays as pinned:\n"
        << pose << "  coins " << coins << "\n"
        << played << "If this change of play is meant, set kPinnedDigest in " << __FILE__ << " to "
        << hex(digest) << ".";
}

// A headless session draws nothing, so the frame skips what only feeds drawing
// (particles, walk poses, shadow ranges, the bay camera's framing). Play must
// not notice, frame by frame (a replay recorded headless is checked in the
// window): the pinned level and the longest one, with its pumps, service
// station, puncture zones, barriers and rain, give the same digests either way.
uint64_t digestOfRun(int level, bool presenting) {
    kb::Log::setQuiet(true);
    kb::Runtime rt;
    rt.setPresenting(presenting);
    rt.setStore(kb::PreferenceStore::openInMemory());
    rt.store().setInt(kerbside::keys::TotalCoins, 1000);  // fuel at the pumps
    rt.random().setSeed(kSeed);
    content::registerAll(rt);
    autoplay::Digest frames;  // every frame's clock, random draws and bus pose
    autoplay::AutoplayOptions options;
    options.onFrame = [&frames](kb::Runtime& r) {
        frames.add(r.time().time());
        frames.add(r.random().stateDigest());
        if (auto* gc = r.findObjectOfType<kerbside::GameplayController>(); gc && gc->currentVehicle) {
            const kb::Vec3 p = gc->currentVehicle->transform().position();
            for (float f : {p.x, p.y, p.z}) frames.add(f);
        }
        return true;
    };
    const autoplay::AutoplayResult run = autoplay::playLevel(rt, level, options);
    kb::Log::setQuiet(false);
    EXPECT_TRUE(run.completed) << "level " << level << (presenting ? " drawn: " : " not drawn: ") << run.stuck;
    frames.add(autoplay::finalRunDigest(rt, run.stages));
    return frames.value();
}

TEST(GoldenRun, PlaysTheSameWhetherOrNotAnythingDraws) {
    for (int level : {kLevel, 14}) {
        const uint64_t drawn = digestOfRun(level, true);
        EXPECT_EQ(digestOfRun(level, false), drawn) << "level " << level << " played differently with nothing drawn";
    }
}

}  // namespace
