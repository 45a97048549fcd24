// Stars as a player reads them, the same on the result screen and on the level cards.
#pragma once
#include <string>

namespace stars {

inline constexpr int kMost = 3;  ///< a level earns one to three stars

/// Three marks, the earned ones filled: "★★☆"; 0 shows three empty marks.
inline std::string marks(int earned) {
    std::string s;
    for (int i = 0; i < kMost; ++i) s += i < earned ? "★" : "☆";
    return s;
}

}  // namespace stars
