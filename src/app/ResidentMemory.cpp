/*
 * Takes the resident figure from the kernel's page counts and the heap figures from glibc's
 * mallinfo2, which exists from 2.33 on.
 */
#include "app/ResidentMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

ResidentMemory::Figures ResidentMemory::Now() {
    Figures figures;
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0, resident = 0;
    if (statm >> pages >> resident)
        figures.residentKb = resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) / 1024;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 heap = ::mallinfo2();
    // Blocks mapped on their own (hblkhd) are in neither uordblks nor arena, so both sums add
    // them.
    figures.heapInUseKb = (heap.uordblks + heap.hblkhd) / 1024;
    figures.heapHeldKb = (heap.arena + heap.hblkhd) / 1024;
#endif
    return figures;
}
