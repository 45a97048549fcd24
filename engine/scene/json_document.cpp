// A document's storage: values, lists and texts bumped into large blocks and freed together.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/scene/json_tree.h"

namespace engine {

namespace {

// Trees are copied in and freed without destructors: their values must be plain bytes.
static_assert(std::is_trivially_copyable_v<JsonValue> && std::is_trivially_destructible_v<JsonValue>);
static_assert(std::is_trivially_copyable_v<JsonMember> && std::is_trivially_destructible_v<JsonMember>);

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

JsonList<JsonValue> JsonDocument::keep(const JsonValue* values, size_t n) {
    if (n == 0) return {};
    void* at = allocate(n * sizeof(JsonValue));
    std::memcpy(at, values, n * sizeof(JsonValue));
    return {static_cast<const JsonValue*>(at), n};
}

JsonList<JsonMember> JsonDocument::keep(const JsonMember* members, size_t n) {
    if (n == 0) return {};
    void* at = allocate(n * sizeof(JsonMember));
    std::memcpy(at, members, n * sizeof(JsonMember));
    return {static_cast<const JsonMember*>(at), n};
}

std::string_view JsonDocument::keep(std::string_view text) {
    if (text.empty()) return {};
    void* at = allocate(text.size());
    std::memcpy(at, text.data(), text.size());
    return {static_cast<const char*>(at), text.size()};
}

void JsonDocument::setRoot(const JsonValue& v) { root_ = keep(&v, 1).begin(); }

}  // namespace engine
