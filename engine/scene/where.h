// Where a value stands in a content file, for the scene loader's messages. The loader makes one on the stack at
// every step down a document and reports almost never, so a place is a chain of steps (no text) and is spelled
// as a JSON pointer ("/objects/3/components/0") only when a problem is reported there.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/assets/content_problem.h"
#include "engine/scene/json_tree.h"

namespace engine::sceneload {

class Where {
public:
    /// The top of `file` (`pointer` ""), or a fixed place in it ("/object"); `document` is the file's whole tree.
    /// Both must outlive the place.
    Where(const std::string& file, const JsonValue& document, std::string_view pointer)
        : file_(&file), document_(&document), text_(pointer) {}
    /// The place of `value` in `document` (the tree of `file`), for keeping past the walk (a record of the
    /// loader): it holds no chain, and is found by looking for the value when it is spelled out.
    static Where found(const std::string& file, const JsonValue& document, const JsonValue& value);

    /// One step down. The result points at this place: it lives no longer than this one (`at / "a" / 1` as an
    /// argument is fine; keep a place past its statement only when made from a named one).
    Where operator/(std::string_view key) const { return Where(this, Step::Key, key, 0); }
    Where operator/(size_t index) const { return Where(this, Step::Index, {}, index); }

    const std::string& file() const { return *file_; }
    const JsonValue& document() const { return *document_; }
    /// The place spelled out, as messages give it.
    ContentPlace place() const;
    ContentProblem problem(std::string message) const { return place().problem(std::move(message)); }

private:
    enum class Step { Top, Key, Index, Found };
    Where(const Where* up, Step step, std::string_view key, size_t index)
        : file_(up->file_), document_(up->document_), up_(up), step_(step), text_(key), index_(index) {}
    void spell(std::string& out) const;

    const std::string* file_;
    const JsonValue* document_;
    const Where* up_ = nullptr;
    Step step_ = Step::Top;
    std::string_view text_;  // Top: the fixed pointer; Key: the key
    size_t index_ = 0;
    const JsonValue* value_ = nullptr;  // Found
};

}  // namespace engine::sceneload
