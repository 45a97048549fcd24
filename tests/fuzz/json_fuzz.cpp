// Fuzzes the content JSON reader: any bytes give a tree or a located parse error, never a crash or a deep stack.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/scene/json_tree.h"

namespace {
// Touches every value, as the loaders do.
size_t walk(const engine::JsonValue& v) {
    size_t n = 1 + engine::describeJson(v).size() % 2;
    for (const auto& item : v.items) n += walk(item);
    for (const auto& m : v.members) n += walk(m.value) + (v.get(m.key) != nullptr);
    int i;
    float f;
    n += v.toInt(i) + v.toFloat(f);
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::JsonDocument doc;
    engine::JsonError error;
    if (engine::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), doc, error)) walk(doc.root());
    return 0;
}
