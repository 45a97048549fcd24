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

    JsonList<JsonValue> closeItems(JsonDocument& doc, size_t from) {
        JsonList<JsonValue> kept = doc.keep(items.data() + from, items.size() - from);
        items.resize(from);
        return kept;
    }
    JsonList<JsonMember> closeMembers(JsonDocument& doc, size_t from) {
        JsonList<JsonMember> kept = doc.keep(members.data() + from, members.size() - from);
        members.resize(from);
        return kept;
    }
};

}  // namespace engine
