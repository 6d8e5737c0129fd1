#pragma once
#include <cstdint>
#include <vector>

namespace tw {

class Collider;

// Trigger detection, run after the fixed-step updates. Each moving collider is
// tested only against colliders whose vertical extent meets its own (found by a
// sorted sweep), so the cost grows with what can touch it, not with every pair.
class Physics {
public:
    static constexpr int kLayers = 32;
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
    static void Step();
    static void Reset();
    static std::size_t ColliderCount();
    // Pair tests made in the last step (for benchmarks).
    static std::size_t LastPairTests();
};

}  // namespace tw
