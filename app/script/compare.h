// The comparisons of script checks: == != < <= > >= between a found value and a written one.
#pragma once
#include <string_view>

#include "engine/core/value.h"

namespace app::script {

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

/// Reads "==", "!=", "<", "<=", ">", ">="; false for anything else.
bool parseCompareOp(std::string_view text, CompareOp& out);
std::string_view compareOpText(CompareOp op);
/// Orderings are for numbers only; bools and texts compare with == and != alone.
inline bool isOrdering(CompareOp op) { return op != CompareOp::Eq && op != CompareOp::Ne; }

enum class Verdict { Holds, Fails, Incomparable };
/// Whether `found OP expected` holds. Numbers compare as numbers whether int or float; a bool, a number and a
/// text never compare with each other (Incomparable).
Verdict compare(const engine::Value& found, CompareOp op, const engine::Value& expected);

}  // namespace app::script
