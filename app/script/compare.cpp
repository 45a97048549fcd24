// Script comparisons.
#include "app/script/compare.h"

#include <array>
#include <string>

namespace app::script {

namespace {
// Serves both directions, text to operator and back. Whole texts are compared, so "<" cannot match
// the start of "<=" and the order of the rows is free.
constexpr std::array<std::pair<std::string_view, CompareOp>, 6> kOps{{
    {"==", CompareOp::Eq},
    {"!=", CompareOp::Ne},
    {"<", CompareOp::Lt},
    {"<=", CompareOp::Le},
    {">", CompareOp::Gt},
    {">=", CompareOp::Ge},
}};

// A double holds every 32-bit int and every float exactly. Compared as floats, 16777217 and
// 16777216 would be equal; here they differ. A bool is not a number and gives false.
bool asNumber(const engine::Value& v, double& out) {
    if (auto* i = std::get_if<int>(&v)) return out = *i, true;
    if (auto* f = std::get_if<float>(&v)) return out = *f, true;
    return false;
}

template <class T>
bool holds(const T& a, CompareOp op, const T& b) {
    switch (op) {
        case CompareOp::Eq:
            return a == b;
        case CompareOp::Ne:
            return a != b;
        case CompareOp::Lt:
            return a < b;
        case CompareOp::Le:
            return a <= b;
        case CompareOp::Gt:
            return a > b;
        case CompareOp::Ge:
            return a >= b;
    }
    return false;
}

Verdict verdict(bool b) { return b ? Verdict::Holds : Verdict::Fails; }
}  // namespace

// Leaves `out` unchanged when the text is no operator.
bool parseCompareOp(std::string_view text, CompareOp& out) {
    for (auto& [t, op] : kOps)
        if (t == text) return out = op, true;
    return false;
}

std::string_view compareOpText(CompareOp op) {
    for (auto& [t, o] : kOps)
        if (o == op) return t;
    return "?";
}

Verdict compare(const engine::Value& found, CompareOp op, const engine::Value& expected) {
    double a = 0, b = 0;
    if (asNumber(found, a) && asNumber(expected, b)) return verdict(holds(a, op, b));
    // Has to come before the text comparison: holds() would order texts by character, making "10"
    // < "9" true.
    if (isOrdering(op)) return Verdict::Incomparable;
    auto* fb = std::get_if<bool>(&found);
    auto* eb = std::get_if<bool>(&expected);
    if (fb && eb) return verdict(holds(*fb, op, *eb));
    auto* fs = std::get_if<std::string>(&found);
    auto* es = std::get_if<std::string>(&expected);
    if (fs && es) return verdict(holds(*fs, op, *es));
    // Mixed types end here for != too, so true != 1 is Incomparable rather than Holds.
    return Verdict::Incomparable;
}

}  // namespace app::script
