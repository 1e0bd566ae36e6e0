#include "apps/kerbside/HeadlessHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kerbside {

void reserveHeadlessHeap(std::size_t bytes) {
    constexpr std::uintptr_t kHugePage = 2u << 20;
    constexpr std::size_t kLargestMmapThreshold = 32u << 20;  // glibc refuses more
    const std::size_t pad = std::min(bytes, kLargestMmapThreshold);
    // Big blocks come from the heap too (not from a fresh mapping, faulted page
    // by page, for every large vector); what is freed stays for the next
    // allocation instead of going back to the kernel and faulting in again.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(pad));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(4 * pad));
    mallopt(M_TOP_PAD, static_cast<int>(pad));
    // A block larger than the free top of the heap makes it grow now, by the
    // block and the pad; nothing of it is touched, so nothing is resident yet.
    void* probe = std::malloc(pad / 2);
    if (!probe) return;
    const auto from = (reinterpret_cast<std::uintptr_t>(probe) + kHugePage - 1) & ~(kHugePage - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kHugePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    std::free(probe);
    // The heap below the first huge page can only take 4 KiB pages: a block
    // that fills it from the top of the heap to that page, never touched and
    // never freed, makes the run's allocations start on huge pages (about 180
    // fewer page faults in a level; no resident memory, at most 2 MiB of
    // address space). The freed probe is the heap's top again, and a block of
    // n bytes (n a multiple of 16) taken there spans n + 16 from its header
    // 16 bytes before it: the top then starts at `from`. A block found
    // elsewhere (a free one big enough) is given back: nothing lost.
    const auto top = reinterpret_cast<std::uintptr_t>(probe);
    if (to > from && from - top >= 64) {
        void* filler = std::malloc(from - top);
        if (filler != probe) std::free(filler);
    }
}

}  // namespace kerbside
