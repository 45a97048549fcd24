// Weak handles: an index into one process-wide slot table plus a generation.
// A handle reads as empty once its target is gone; nothing ever reads freed memory.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// The slot table behind every handle. Objects and components register on creation and release on destruction.
class HandleTable {
public:
    struct Id {
        uint32_t index = 0;
        uint32_t generation = 0;
    };
    /// Registers a target; the returned id stays valid until release().
    static Id acquire(void* target);
    /// Forgets the target: every handle holding its id reads empty from now on.
    static void release(Id id);
    /// The target of a live id, or nullptr.
    static void* resolve(Id id);

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

/// Untyped part of a handle; scene loading and reflection write handles through it.
struct HandleBase {
    HandleTable::Id id;
    void* raw() const { return HandleTable::resolve(id); }
    bool empty() const { return raw() == nullptr; }
    explicit operator bool() const { return !empty(); }
    bool operator==(const HandleBase& o) const { return id.index == o.id.index && id.generation == o.id.generation; }
};

/// A weak reference to an object or component of type T.
template <class T>
struct Handle : HandleBase {
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) {  // NOLINT: implicit, like a pointer
        if (target) id = target->handleId();
    }
    T* get() const { return static_cast<T*>(static_cast<typename T::HandleRoot*>(raw())); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
};

}  // namespace engine
