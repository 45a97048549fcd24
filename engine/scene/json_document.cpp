// A document's storage: values, lists and texts bumped into large blocks and freed together.
#include <algorithm>
#include <cstring>

#include "engine/scene/json_tree.h"

namespace engine {

namespace {

// Blocks double from a small one, so a little content file takes a few kilobytes and a level's scene a handful
// of blocks.
constexpr size_t kFirstBlockBytes = 8 * 1024;
constexpr size_t kLargestBlockBytes = 1024 * 1024;
constexpr size_t kAlign = alignof(JsonValue);

const JsonValue kNull{};

}  // namespace

JsonDocument::JsonDocument() : root_(&kNull) {}
JsonDocument::JsonDocument(JsonDocument&& other) noexcept
    : blocks_(std::move(other.blocks_)), next_(other.next_), left_(other.left_), root_(other.root_) {
    other.clear();
}
JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept {
    if (this == &other) return *this;
    blocks_ = std::move(other.blocks_);
    next_ = other.next_;
    left_ = other.left_;
    root_ = other.root_;
    other.clear();
    return *this;
}
JsonDocument::~JsonDocument() = default;

void JsonDocument::clear() {
    blocks_.clear();
    next_ = nullptr;
    left_ = 0;
    root_ = &kNull;
}

void* JsonDocument::allocate(size_t bytes) {
    bytes = (bytes + kAlign - 1) / kAlign * kAlign;
    if (bytes > left_) {
        const size_t block = std::min(kFirstBlockBytes << std::min<size_t>(blocks_.size(), 7), kLargestBlockBytes);
        // A run larger than a block gets a block of its own; the current block keeps its room.
        if (bytes > block) return blocks_.emplace_back(std::make_unique_for_overwrite<std::byte[]>(bytes)).get();
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(block));
        next_ = blocks_.back().get();
        left_ = block;
    }
    void* at = next_;
    next_ += bytes;
    left_ -= bytes;
    return at;
}

const void* JsonDocument::copyIn(const void* from, size_t bytes) { return std::memcpy(allocate(bytes), from, bytes); }

void JsonDocument::setRoot(const JsonValue& v) { root_ = keep(&v, 1).begin(); }

}  // namespace engine
