// The game's two modes, numbered as the saved "ModeNo" holds them (saved_keys.h): the store and the composed
// unlock keys carry the number, so it never changes.
#pragma once
#include <optional>

enum class GameMode : int {
    City = 1,    ///< the green city mode
    Desert = 2,  ///< the desert mode
};

/// The number a mode is saved as ("ModeNo", and M in "mode" M "unlocklevelno" N).
constexpr int modeNumber(GameMode m) { return static_cast<int>(m); }

/// The mode a saved number names, or nothing for a number that names none.
constexpr std::optional<GameMode> gameModeFromNumber(int number) {
    if (number == modeNumber(GameMode::City)) return GameMode::City;
    if (number == modeNumber(GameMode::Desert)) return GameMode::Desert;
    return std::nullopt;
}
