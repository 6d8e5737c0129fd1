/*
 * Replaces global forms of operator new and delete so that each call to one of these new operators
 * adds one to a shared atomic counter, which HeapAllocations reads. Releases are not counted, so
 * the total never falls, and direct malloc calls bypass it.
 */
#include "support/HeapAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free; the compiler cannot see that once it
// inlines them into standard-library code.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> gAllocations{0};

void* Allocate(std::size_t size) {
    // Relaxed order is enough: only the count itself matters, and no other data is published
    // through it.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // A zero-size new must still return a non-null pointer, which malloc(0) does not promise.
    return std::malloc(size ? size : 1);
}

void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

long long HeapAllocations() { return gAllocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
