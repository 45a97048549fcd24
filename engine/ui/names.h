// Named choices of the UI's designer fields (slider and fill directions, text alignment). Scene files hold the
// names; the widgets read them through these tables, and validation lists the allowed names.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine::ui {

/// Which way a slider's value or an image's fill grows on the screen.
enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// Where a text sits in its rectangle.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline constexpr std::pair<std::string_view, Direction> kDirections[] = {
    {"LeftToRight", Direction::LeftToRight},
    {"RightToLeft", Direction::RightToLeft},
    {"BottomToTop", Direction::BottomToTop},
    {"TopToBottom", Direction::TopToBottom},
};

inline constexpr std::pair<std::string_view, Alignment> kAlignments[] = {
    {"UpperLeft", Alignment::UpperLeft},       {"UpperCenter", Alignment::UpperCenter},
    {"UpperRight", Alignment::UpperRight},     {"MiddleLeft", Alignment::MiddleLeft},
    {"MiddleCenter", Alignment::MiddleCenter}, {"MiddleRight", Alignment::MiddleRight},
    {"LowerLeft", Alignment::LowerLeft},       {"LowerCenter", Alignment::LowerCenter},
    {"LowerRight", Alignment::LowerRight},
};

/// The choice a name stands for, or nothing when the name is not in the table.
template <class E, size_t N>
std::optional<E> parseName(const std::pair<std::string_view, E> (&table)[N], std::string_view name) {
    for (auto& [n, e] : table)
        if (n == name) return e;
    return std::nullopt;
}

/// "A, B or C": the allowed names, for messages.
template <class E, size_t N>
std::string allowedNames(const std::pair<std::string_view, E> (&table)[N]) {
    std::string s;
    for (size_t i = 0; i < N; ++i) {
        if (i) s += i + 1 == N ? " or " : ", ";
        s += table[i].first;
    }
    return s;
}

}  // namespace engine::ui
