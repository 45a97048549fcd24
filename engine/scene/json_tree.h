// A small read-only JSON tree for the scene loader. Parsing goes through nlohmann-json in one translation unit
// (its headers are slow to compile); everything else of the loader reads this tree. Object members keep their
// file order and duplicates, so the loader can report a key given twice.
//
// A tree lives in its document's storage: values, lists and texts are laid out in a few large blocks, so a level
// of fifty thousand values is a few allocations, read in file order, and freed at once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct JsonMember;

/// A read-only run of values or members in a document's storage.
template <class T>
class JsonList {
public:
    JsonList() = default;
    JsonList(const T* data, size_t size) : data_(data), size_(size) {}
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& operator[](size_t i) const { return data_[i]; }

private:
    const T* data_ = nullptr;
    size_t size_ = 0;
};

struct JsonValue {
    enum class Kind : uint8_t { Null, Bool, Int, Float, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    int64_t integer = 0;
    double number = 0;  ///< also set for Int
    std::string_view text;
    JsonList<JsonValue> items;     ///< Array
    JsonList<JsonMember> members;  ///< Object, in file order

    bool isNumber() const { return kind == Kind::Int || kind == Kind::Float; }
    /// A whole number that fits an int; false otherwise.
    bool toInt(int& out) const;
    /// Any number that fits a float; false otherwise (never an out-of-range conversion).
    bool toFloat(float& out) const;
    /// The first member of that name, or nullptr (also when this is not an object).
    const JsonValue* get(std::string_view key) const;
};

/// Whether an object's key is `name`. Keys are short and mostly differ in their first byte: that byte is looked at
/// before the rest are compared (a scene load asks this a few hundred thousand times).
inline bool keyIs(std::string_view key, std::string_view name) {
    return key.size() == name.size() && (key.empty() || (key[0] == name[0] && key == name));
}

/// One key of an object and its value (a struct of its own: a pair of an incomplete type is not allowed).
struct JsonMember {
    std::string_view key;
    JsonValue value;
};

/// A parsed text: its root and the storage every value, list and text under it lives in. Moving a document keeps
/// its values where they are, so pointers into its tree stay good for the document's life.
class JsonDocument {
public:
    JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    const JsonValue& root() const { return *root_; }

    // For the readers: values, members and texts copied into the storage, and the root set last.
    template <class T>
    JsonList<T> keep(const T* items, size_t n) {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                      "the storage is copied in and freed without destructors");
        if (n == 0) return {};
        return {static_cast<const T*>(copyIn(items, n * sizeof(T))), n};
    }
    std::string_view keep(std::string_view text) {
        return text.empty() ? std::string_view{}
                            : std::string_view(static_cast<const char*>(copyIn(text.data(), text.size())), text.size());
    }
    void setRoot(const JsonValue& v);
    /// Back to an empty document (the root null), the storage freed.
    void clear();

private:
    /// Room for `bytes` in the current block or a new one.
    void* allocate(size_t bytes);
    /// `bytes` from `from`, copied into new room.
    const void* copyIn(const void* from, size_t bytes);

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    size_t left_ = 0;
    const JsonValue* root_;
};

/// Where and why a text is not JSON.
struct JsonError {
    std::string message;
    int line = 0;    ///< 1-based
    int column = 0;  ///< 1-based, in bytes
};

/// Nesting deeper than this is refused: no scene needs it, and it keeps the loader's recursion bounded.
constexpr int kMaxJsonDepth = 128;

/// Parses a whole text; false with `error` filled (and `out` empty) when it is not valid JSON.
bool parseJson(std::string_view text, JsonDocument& out, JsonError& error);

/// The quick path of parseJson: the same tree for well-formed content, straight from the text; false (and `out`
/// empty) for anything it leaves to the full reader, faults included.
bool readJsonQuickly(std::string_view text, JsonDocument& out);
/// parseJson through the full reader alone (nlohmann-json's), which also words every fault.
bool parseJsonFully(std::string_view text, JsonDocument& out, JsonError& error);

/// Short description of a value for messages: `text "abc"`, `number 1.5`, `a list of 3`, `an object`.
std::string describeJson(const JsonValue& v);

}  // namespace engine
