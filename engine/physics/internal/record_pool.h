// Records of one kind in chunks of consecutive slots (private to engine/physics). Made in registration order, they
// sit side by side, so the passes over every collider and body each step stream through memory instead of
// visiting a heap block of their own each; a record keeps its address until it goes, and its slot is used again.
#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace engine::physics_detail {

template <class T, size_t kChunk = 64>
class RecordPool {
public:
    struct Release {
        RecordPool* pool = nullptr;
        void operator()(T* record) const { pool->release(record); }
    };
    using Ptr = std::unique_ptr<T, Release>;

    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    Ptr make() {
        if (free_.empty()) grow();
        void* slot = free_.back();
        free_.pop_back();
        return Ptr(new (slot) T(), Release{this});
    }

private:
    struct Chunk {
        alignas(T) std::byte slots[kChunk][sizeof(T)];
    };

    void release(T* record) {
        record->~T();
        free_.push_back(record);
    }
    void grow() {
        chunks_.push_back(std::make_unique<Chunk>());
        for (size_t i = kChunk; i-- > 0;) free_.push_back(chunks_.back()->slots[i]);  // the first slot goes first
    }

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<void*> free_;
};

}  // namespace engine::physics_detail
