/*
 * Folds a run's end state into one running hash in a fixed order: poses if there is a vehicle,
 * then coins, stage count and stage lines. The typed overloads all widen to 64 bits and end in one
 * byte loop, so changing the order or a type changes the digest of the same run.
 */
#include "autoplay/RunDigest.h"

#include <bit>
#include <cinttypes>
#include <cstdio>

#include "app/PreferenceKeys.h"
#include "autoplay/Autoplay.h"
#include "level/GameplayController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace autoplay {

void Digest::add(uint64_t bits) {
    for (int i = 0; i < 8; ++i) {
        hash_ ^= (bits >> (8 * i)) & 0xff;
        hash_ *= 0x100000001b3ull;
    }
}
// Hashes the bit pattern, so 0.0 and -0.0 differ.
void Digest::add(float f) { add(uint64_t(std::bit_cast<uint32_t>(f))); }
void Digest::add(double d) { add(std::bit_cast<uint64_t>(d)); }
// Through uint32_t, -1 becomes 0xffffffff without sign extension.
void Digest::add(int i) { add(uint64_t(uint32_t(i))); }
void Digest::add(const std::string& s) {
    // The length goes first so that "ab", "c" and "a", "bc" hash differently.
    add(uint64_t(s.size()));
    for (unsigned char c : s) add(uint64_t(c));
}

uint64_t finalRunDigest(kb::Runtime& runtime, const std::vector<StageLine>& stages) {
    Digest digest;
    auto* controller = kerbside::GameplayController::inScene(runtime);
    if (controller && controller->currentVehicle) {
        const kb::Transform& bus = controller->currentVehicle->transform();
        for (const kb::Vec3& v : {bus.position(), controller->VehicleOriginalPos})
            for (int i = 0; i < 3; ++i) digest.add(v[i]);
        for (const kb::Quat& q : {bus.rotation(), controller->VehicleOriginalRot})
            for (float c : {q.x, q.y, q.z, q.w}) digest.add(c);
    }
    digest.add(runtime.store().getInt(kerbside::keys::TotalCoins));
    digest.add(int(stages.size()));
    for (const auto& stage : stages) {
        digest.add(stage.gameTime);
        digest.add(stage.text);
    }
    return digest.value();
}

std::string digestText(uint64_t digest) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%016" PRIx64, digest);
    return buf;
}

}  // namespace autoplay
