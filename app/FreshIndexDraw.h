#pragma once
// The draw shared by the loading screen's rotating texts and objects: random
// indices without repeats until every entry has been used, one flag per entry
// and a "free" value that flips instead of clearing the flags, and never the
// entry on screen twice in a row.

#include <vector>

namespace kb {
class Random;
}

namespace kerbside {

/// True when no flag is free (every entry has been shown since the last flip).
bool allFlagsUsed(const std::vector<bool>& checked, bool freeBit);

/// Draws an index whose flag equals freeBit and that differs from current,
/// flipping freeBit first when every entry has been used. -1 for an empty
/// list; 0 for a single entry (there is no other to draw).
int drawFreshIndex(kb::Random& random, const std::vector<bool>& checked, bool& freeBit, int current);

}  // namespace kerbside
