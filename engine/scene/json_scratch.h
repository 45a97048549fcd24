// Inside the JSON readers (engine/scene only): the lists of the containers being read, innermost last, each
// moved into the document's storage in one piece when its container closes.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/scene/json_tree.h"

namespace engine {

struct JsonScratch {
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;

    /// Moves a list's entries from `from` on into the document, in one piece.
    template <class T>
    static JsonList<T> close(std::vector<T>& list, JsonDocument& doc, size_t from) {
        JsonList<T> kept = doc.keep(list.data() + from, list.size() - from);
        list.resize(from);
        return kept;
    }
};

}  // namespace engine
