/*
 * Finds pairs of colliders that have begun to overlap and tells both sides. Register and
 * Unregister maintain one shared list; Step sorts it by lowest edge, tests each moving collider
 * against its vertical neighbours and compares the touching pairs with those of the step before.
 * Handlers run only after the sweep, through weak references, so one that destroys or unregisters
 * a collider does not disturb a list being walked.
 */
#include "platform/Physics.h"

#include <algorithm>
#include <bitset>

#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace tw {
namespace {
// Room for this many touching pairs is made up front, so the pass allocates nothing
// while play stays within it.
constexpr std::size_t kContactCapacity = 64;

struct State {
    State() {
        previous.reserve(kContactCapacity);
        current.reserve(kContactCapacity);
        entered.reserve(kContactCapacity);
    }
    std::vector<Collider*> colliders;
    std::vector<Collider*> sorted;
    std::vector<Collider*> movers;
    std::vector<std::uint64_t> previous, current;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    std::bitset<Physics::kLayers * Physics::kLayers> ignore;
    std::size_t pairTests = 0;
    std::uint64_t registrations = 0;
};
State& S() {
    static State state;
    return state;
}

// The smaller slot goes in the high half, so a pair has one key whichever side comes first: slots
// 7 and 3 give 3 << 32 | 7 both ways.
std::uint64_t PairKey(const Collider* a, const Collider* b) {
    std::uint64_t x = a->HandleSlot(), y = b->HandleSlot();
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

void Tell(Collider& self, Collider& other) {
    GameObject* object = self.gameObject();
    const auto& components = object->components();
    // Goes by index and reads the size each time, because a handler may add components and an
    // iterator would not survive that.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->isActiveAndEnabled()) c->OnTriggerEnter(other);
    }
}
}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= kLayers || b >= kLayers) return;
    // Both orders are set, so Step can look a pair up with the mover's layer first.
    S().ignore.set(static_cast<std::size_t>(a * kLayers + b), ignore);
    S().ignore.set(static_cast<std::size_t>(b * kLayers + a), ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || b < 0 || a >= kLayers || b >= kLayers) return false;
    return S().ignore.test(static_cast<std::size_t>(a * kLayers + b));
}

void Physics::Register(Collider* collider) {
    if (collider->mPhysicsIndex != UINT32_MAX) return;
    // The collider remembers its place in the list, which lets Unregister remove it without a
    // search; UINT32_MAX means it is not registered.
    collider->mPhysicsIndex = static_cast<std::uint32_t>(S().colliders.size());
    collider->mPhysicsOrder = ++S().registrations;
    S().colliders.push_back(collider);
}

void Physics::Unregister(Collider* collider) {
    auto& list = S().colliders;
    const std::uint32_t index = collider->mPhysicsIndex;
    if (index == UINT32_MAX) return;
    // The last collider fills the gap. When the one removed is itself the last, the next line
    // writes its own index back, so the UINT32_MAX mark has to come after.
    list[index] = list.back();
    list[index]->mPhysicsIndex = index;
    list.pop_back();
    collider->mPhysicsIndex = UINT32_MAX;
}

std::size_t Physics::ColliderCount() { return S().colliders.size(); }
std::size_t Physics::LastPairTests() { return S().pairTests; }

void Physics::Step() {
    State& s = S();
    s.sorted.clear();
    s.movers.clear();
    float tallest = 0;
    for (Collider* c : s.colliders) {
        c->UpdateBounds();
        tallest = std::max(tallest, c->boundsMax.y - c->boundsMin.y);
        s.sorted.push_back(c);
        if (c->moving) s.movers.push_back(c);
    }
    // The pieces of one floor share their lowest point, so the sweep order of those ties
    // decides which of two pieces met in one step the ball hears of first. Ties go by
    // when each collider came into play: an order of the game's own, the same on every
    // C++ library (an unstable sort leaves them in a library's own order).
    std::sort(s.sorted.begin(), s.sorted.end(), [](const Collider* a, const Collider* b) {
        if (a->boundsMin.y != b->boundsMin.y) return a->boundsMin.y < b->boundsMin.y;
        return a->mPhysicsOrder < b->mPhysicsOrder;
    });
    s.current.clear();
    s.entered.clear();
    s.pairTests = 0;
    for (Collider* mover : s.movers) {
        // The sort is by lowest edge only, so the search starts lower by the tallest extent. With
        // a mover from 10 to 11 and a tallest of 4, a collider starting below 6 ends below 10 and
        // cannot reach it.
        const float from = mover->boundsMin.y - tallest;
        auto it = std::lower_bound(s.sorted.begin(), s.sorted.end(), from,
                                   [](const Collider* c, float y) { return c->boundsMin.y < y; });
        for (; it != s.sorted.end() && (*it)->boundsMin.y <= mover->boundsMax.y; ++it) {
            Collider* other = *it;
            if (other == mover || other->gameObject() == mover->gameObject()) continue;
            if (other->moving && other->mPhysicsOrder < mover->mPhysicsOrder) continue;  // that mover tests this pair
            if (s.ignore.test(
                    static_cast<std::size_t>(mover->gameObject()->layer * kLayers + other->gameObject()->layer)))
                continue;
            ++s.pairTests;
            if (!Collider::Overlaps(*mover, *other)) continue;
            const std::uint64_t key = PairKey(mover, other);
            s.current.push_back(key);
            // Only pairs absent from the last step are reported, so two colliders that stay in
            // touch are told once and must part before they are told again.
            if (!std::binary_search(s.previous.begin(), s.previous.end(), key)) s.entered.emplace_back(mover, other);
        }
    }
    // The next step searches these keys with binary_search, which needs them sorted.
    std::sort(s.current.begin(), s.current.end());
    s.previous.swap(s.current);
    for (auto& [a, b] : s.entered) {
        Collider* ca = a.Get();
        Collider* cb = b.Get();
        if (!ca || !cb || !ca->isActiveAndEnabled() || !cb->isActiveAndEnabled()) continue;
        Tell(*ca, *cb);
        // The first call may have destroyed either collider, so both references are looked up
        // again before the second.
        if (Collider* still = b.Get(); still && a.Get()) Tell(*still, *ca);
    }
}

void Physics::Reset() {
    State& s = S();
    // Without this mark, a later Register would return early and Unregister would index into the
    // emptied list.
    for (Collider* c : s.colliders) c->mPhysicsIndex = UINT32_MAX;
    s.colliders.clear();
    s.previous.clear();
    s.current.clear();
    s.entered.clear();
    s.ignore.reset();
}

}  // namespace tw
