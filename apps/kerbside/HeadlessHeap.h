#pragma once
// The heap of a run that draws nothing: it builds a whole city and plays it in
// a fraction of a second, and its 4 KiB page faults were a fifth of that time.

#include <cstddef>

namespace kerbside {

/// Grows the heap once by `bytes`, keeps freed memory in the process, asks
/// the kernel for huge pages over it (transparent huge pages in madvise mode)
/// and starts the run's next allocations on the first of them: far fewer page
/// faults for at most a few MiB more resident memory. Changes
/// no allocation's result; a kernel without huge pages just ignores the advice.
/// For headless runs only: the window's peak memory has a budget.
void reserveHeadlessHeap(std::size_t bytes);

}  // namespace kerbside
