#include "app/FreshIndexDraw.h"

#include "platform/core/Random.h"

namespace kerbside {

bool allFlagsUsed(const std::vector<bool>& checked, bool freeBit) {
    for (bool flag : checked)
        if (flag == freeBit) return false;
    return true;
}

int drawFreshIndex(kb::Random& random, const std::vector<bool>& checked, bool& freeBit, int current) {
    const int count = static_cast<int>(checked.size());
    if (count == 0) return -1;
    if (count == 1) return 0;
    int i = random.range(0, count);
    if (allFlagsUsed(checked, freeBit)) freeBit = !freeBit;
    // With two or more entries some free index other than current exists:
    // after a flip every flag is free, and otherwise a free flag exists that
    // is not the one on screen (whose flag was just used).
    while (checked[i] != freeBit || i == current) i = random.range(0, count);
    return i;
}

}  // namespace kerbside
