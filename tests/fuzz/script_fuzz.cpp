// Fuzzes the input-script parser with the game's component types registered, as `busline run` has them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::script::Script script;
    app::script::parseScript(std::string_view(reinterpret_cast<const char*>(data), size), script);
    return 0;
}
