#pragma once
#include <cstdint>

// The resident memory of this process, for the run report's flatness figures.
class ResidentMemory {
public:
    // Kibibytes resident now; 0 where the system does not tell.
    static std::uint64_t Kb();
};
