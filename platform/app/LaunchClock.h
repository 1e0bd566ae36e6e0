#pragma once

namespace kb {

/// Seconds since this process was started, the dynamic loader's work included:
/// what a player waits from launching the game. Read from the kernel's record
/// of the process (Linux), so it is as fine as the kernel's clock tick (10 ms
/// as a rule); -1 where that record cannot be read.
double secondsSinceLaunch();

}  // namespace kb
