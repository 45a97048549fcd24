// Reading a script from its file or from standard input, with its problems reported where they are.
#include <iostream>
#include <iterator>

#include "app/script/script.h"
#include "engine/assets/regular_file.h"
#include "engine/core/log.h"

namespace app::script {

bool readScriptFile(const std::string& file, Script& out) {
    std::string text;
    if (file == "-") {
        out.name = "stdin";
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        out.name = file;
        std::string why;
        if (!engine::readRegularFile(file, text, why)) {
            engine::Log::error("cannot read the script " + file + ": " + why);
            return false;
        }
    }
    auto errors = parseScript(text, out);
    for (auto& e : errors) engine::Log::error(out.name + ":" + std::to_string(e.line) + ": " + e.message);
    return errors.empty();
}

}  // namespace app::script
