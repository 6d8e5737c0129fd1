#pragma once

// Heap allocations made by this process so far. The benchmarks link replacements
// of every global allocation function that count each call; take the difference
// around the work being measured.
long long HeapAllocations();
