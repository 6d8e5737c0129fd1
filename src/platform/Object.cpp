/*
 * Gives each live object a slot and a generation number, and lets Resolve turn that pair back into
 * a pointer while the object lives. Slots are reused, and the generation tells successive users of
 * one slot apart.
 */
#include "platform/Object.h"

namespace tw {

std::vector<Object::Entry>& Object::Table() {
    static std::vector<Entry> table;
    return table;
}

std::vector<std::uint32_t>& Object::FreeSlots() {
    static std::vector<std::uint32_t> slots;
    return slots;
}

Object::Object() {
    auto& table = Table();
    auto& free = FreeSlots();
    if (free.empty()) {
        mSlot = static_cast<std::uint32_t>(table.size());
        table.push_back({});
    } else {
        mSlot = free.back();
        free.pop_back();
    }
    table[mSlot].object = this;
    mGeneration = table[mSlot].generation;
}

Object::~Object() {
    auto& entry = Table()[mSlot];
    entry.object = nullptr;
    // A handle (3, 1) stops matching once slot 3 moves to generation 2, even after reuse. On wrap
    // 0 is skipped because Ref takes it as null.
    entry.generation += 1;
    if (entry.generation == 0) entry.generation = 1;
    FreeSlots().push_back(mSlot);
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation) {
    const auto& table = Table();
    if (slot >= table.size()) return nullptr;
    const Entry& entry = table[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

}  // namespace tw
