// Located content problems.
#include "engine/assets/content_problem.h"

#include <cstdio>

namespace engine {

// Makes names fit for problem reports, as pointer segments or quoted text. Here "a/b~c" becomes
// "a~1b~0c".
std::string jsonPointerSegment(std::string_view key) {
    std::string s;
    for (char c : key) {
        if (c == '~')
            s += "~0";
        else if (c == '/')
            s += "~1";
        else
            s += c;
    }
    return s;
}

std::string quotedName(std::string_view name) {
    std::string s = "\"";
    for (char c : name) {
        // The cast keeps UTF-8 bytes above 0x7f, negative where char is signed, from passing as
        // control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            char code[16];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
            s += code;
        } else {
            if (c == '"' || c == '\\') s += '\\';
            s += c;
        }
    }
    return s + "\"";
}

}  // namespace engine
