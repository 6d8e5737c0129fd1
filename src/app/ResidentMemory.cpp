#include "app/ResidentMemory.h"

#include <unistd.h>

#include <fstream>

std::uint64_t ResidentMemory::Kb() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) / 1024;
}
