#pragma once
#include <cstdint>

// The memory of this process, for the run report's flatness figures: what the system
// keeps resident, and what the allocator hands out and holds, so growth of live data can
// be told from memory the allocator keeps after it was freed.
class ResidentMemory {
public:
    struct Figures {
        std::uint64_t residentKb = 0;
        std::uint64_t heapInUseKb = 0;  // allocated and not yet freed
        std::uint64_t heapHeldKb = 0;   // taken from the system by the allocator, in use or not
    };
    // All three now, in kibibytes; 0 where the system or the allocator does not tell.
    static Figures Now();
};
