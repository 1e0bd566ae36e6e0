#pragma once
// One 64-bit number for how a run of a level ended: the bus's final pose and
// the pose it was stopped at before a bay placed it, to the bit, the stored
// coins, and every stage line with its game time. Two runs with the same
// digest ended the same way; the golden-run test pins it and a replay
// compares it with the recorded run's.

#include <cstdint>
#include <string>
#include <vector>

namespace kb {
class Runtime;
}

namespace autoplay {

struct StageLine;

/// 64-bit FNV-1a over the exact bits of what it is given.
class Digest {
public:
    void add(uint64_t bits);
    void add(float f);
    void add(double d);
    void add(int i);
    void add(const std::string& s);
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

/// The digest of the open level's end (poses of the gameplay controller's
/// bus, "TotalCoins", the stages); a runtime without a level hashes its
/// coins and stages only.
uint64_t finalRunDigest(kb::Runtime& runtime, const std::vector<StageLine>& stages);

/// "0x0123456789abcdef".
std::string digestText(uint64_t digest);

}  // namespace autoplay
