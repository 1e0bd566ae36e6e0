#pragma once
// Integer sums that stop at the ends of the type instead of overflowing
// (signed overflow is undefined behaviour): coin balances and rewards.

#include <cstdint>
#include <limits>

namespace kb {

/// a + b, held at the int32 range.
constexpr int32_t saturatingAdd(int32_t a, int32_t b) {
    int32_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

}  // namespace kb
