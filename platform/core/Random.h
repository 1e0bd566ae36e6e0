#pragma once
// Seeded uniform random numbers. The same seed gives the same draws on every
// machine: the generator and the range mappings are our own, not <random>'s
// implementation-defined distributions.

#include <cstdint>

namespace kb {

/// A seedable source of uniform random numbers (xoshiro256**).
class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }

    void setSeed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    /// Integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);
    /// Float in [min, max], both ends included.
    float range(float min, float max);
    /// Float in [0, 1], both ends included.
    float value();
    /// Next raw 64-bit draw.
    uint64_t next();
    /// One number that changes with every draw (a replay compares it frame by frame).
    uint64_t stateDigest() const { return s_[0] ^ (s_[1] * 0x9e3779b97f4a7c15ull) ^ (s_[2] << 1) ^ (s_[3] >> 1); }

private:
    uint64_t seed_ = 1;
    uint64_t s_[4] = {};
};

}  // namespace kb
