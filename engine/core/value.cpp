// Value formatting.
#include "engine/core/value.h"

#include <charconv>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

// Turns floats and Values into text. toText hands the variant to a visitor with one overload per
// alternative, and floats, alone or inside a vector, go through formatFloat, so both print alike.
std::string formatFloat(float v) {
    char buf[32];
    // No terminator is written, so the string has to end at res.ptr; 32 chars leave room to spare
    // for long results such as -1.1754944e-38, which takes 14.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string toText(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "(none)"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return formatFloat(f); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const glm::vec3& p) const {
            return "(" + formatFloat(p.x) + ", " + formatFloat(p.y) + ", " + formatFloat(p.z) + ")";
        }
        std::string operator()(const ObjectRef& o) const { return o ? o->path() : "(empty object)"; }
        std::string operator()(const ComponentRef& c) const {
            return c ? c->object().path() + " " + std::string(c->typeName()) : "(empty component)";
        }
    };
    return std::visit(Visitor{}, v);
}

}  // namespace engine
