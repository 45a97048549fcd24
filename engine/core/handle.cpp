// Slot table for weak handles.
#include "engine/core/handle.h"

namespace engine {

// Hands out ids for raw pointers and turns them back, through one slot vector and a list of freed
// indices. Both are made on first use, so registration works even during static initialisation.
std::vector<HandleTable::Slot>& HandleTable::slots() {
    static std::vector<Slot> s(1);  // slot 0 is the empty handle
    return s;
}

std::vector<uint32_t>& HandleTable::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

HandleTable::Id HandleTable::acquire(void* target) {
    auto& s = slots();
    auto& f = freeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.emplace_back();
    }
    s[index].target = target;
    return {index, s[index].generation};
}

void HandleTable::release(Id id) {
    auto& s = slots();
    // A stale or repeated release stops here, so an index never enters the free list twice.
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    s[id.index].target = nullptr;
    // After id {5, 1} is released, slot 5 has generation 2 and the old id no longer matches.
    ++s[id.index].generation;
    freeList().push_back(id.index);
}

void* HandleTable::resolve(Id id) {
    auto& s = slots();
    if (id.index == 0 || id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.target : nullptr;
}

}  // namespace engine
