// The saved keys of the game: their literal texts, the two composed keys and the on/off test of the sound
// settings, so every screen spells and reads them the same way.
#pragma once
#include <string>
#include <string_view>

#include "engine/prefs/prefs.h"

namespace keys {

inline constexpr std::string_view sounds = "sounds";                ///< int: 1 silences every sound effect
inline constexpr std::string_view music = "music";                  ///< int: 1 silences the music and the radio
inline constexpr std::string_view tiltsens = "tiltsens";            ///< float: tilt sensitivity
inline constexpr std::string_view transmission = "transmission";    ///< int: Transmission, as saved
inline constexpr std::string_view shadows = "shadows";              ///< int: 1 shadows on, 0 off
inline constexpr std::string_view ModeNo = "ModeNo";                ///< int: 1 city mode, 2 desert mode
inline constexpr std::string_view levelno = "levelno";              ///< int: selected level, 1 to 10
inline constexpr std::string_view vehicle = "vehicle";              ///< int: selected bus index, from 0
inline constexpr std::string_view cash = "cash";                    ///< int: cash balance
inline constexpr std::string_view rateuscounter = "rateuscounter";  ///< int: -1 never ask again, else completions
inline constexpr std::string_view LevelName = "LevelName";          ///< text: scene the game-scene loader opens
inline constexpr std::string_view LevelNameDefault = "GameScene";   ///< what "LevelName" reads when absent
inline constexpr std::string_view hints = "hints";                  ///< int: 0 hints off; absent or 1 on

// The settings beside the five above; each reads as its default while absent, so older stores keep working.
inline constexpr std::string_view mastervolume = "mastervolume";    ///< float 0..1: every sound (absent 1)
inline constexpr std::string_view musicvolume = "musicvolume";      ///< float 0..1: the music channel (absent 1)
inline constexpr std::string_view effectsvolume = "effectsvolume";  ///< float 0..1: every other sound (absent 1)
inline constexpr std::string_view windowmode = "windowmode";        ///< int: WindowMode (absent: a window)
inline constexpr std::string_view resolution = "resolution";        ///< text "WxH": the window's size (absent 1280x720)
inline constexpr std::string_view quality = "quality";              ///< int: the quality level (absent: by "shadows")
inline constexpr std::string_view frametime = "frametime";          ///< int: 0 hides the frame time (absent/1 shows it)
inline constexpr std::string_view uiscale = "uiscale";              ///< float: the player's UI scale factor (absent 1)
// The chosen key of each action of the key table: "key_" + the action ("key_brake"), engine::ui::KeyMap.

/// The saved "transmission" values.
enum class Transmission { Automatic = 1, Manual = 2 };
/// The saved "windowmode" values.
enum class WindowMode { Window = 1, Fullscreen = 2 };

/// Quality levels behind the "shadows" setting: 3 draws no shadows, 4 draws them.
inline constexpr int qualityWithoutShadows = 3;
inline constexpr int qualityWithShadows = 4;
/// The quality level the player chose: "quality" when saved, else what "shadows" asks for (anything but 1 is off).
inline int savedQualityLevel() {
    const int byShadows = engine::Prefs::getInt(shadows) == 1 ? qualityWithShadows : qualityWithoutShadows;
    return engine::Prefs::getInt(quality, byShadows);
}

// Pieces of the composed keys.
inline constexpr std::string_view modePrefix = "mode";
inline constexpr std::string_view unlockInfix = "unlocklevelno";
inline constexpr std::string_view vehiclePrefix = "vehicle";
inline constexpr std::string_view lockSuffix = "lock";

/// "mode" M "unlocklevelno" N: 1 when level N (1-based) of mode M is unlocked ("mode2unlocklevelno7").
inline std::string levelUnlock(int mode, int level) {
    return std::string(modePrefix) + std::to_string(mode) + std::string(unlockInfix) + std::to_string(level);
}

/// "mode" M "level" N "stars": the best result of level N (1-based) of mode M, 1 to 3 stars; absent when never
/// won ("mode1level3stars"). Stores from before the result screen simply lack it.
inline std::string levelStars(int mode, int level) {
    return std::string(modePrefix) + std::to_string(mode) + "level" + std::to_string(level) + "stars";
}

/// "hintseen" NAME: 1 once the first-level hint NAME has been shown ("hintseenthrottle").
inline std::string hintSeen(std::string_view hint) { return "hintseen" + std::string(hint); }

/// "vehicle" N "lock": 1 when bus N (0-based) is owned ("vehicle0lock").
inline std::string vehicleLock(int bus) {
    return std::string(vehiclePrefix) + std::to_string(bus) + std::string(lockSuffix);
}

/// A sound setting is off only when its key holds exactly 1; read at each call so a change acts at once.
inline bool switchedOff(std::string_view settingKey) { return engine::Prefs::getInt(settingKey) == 1; }

}  // namespace keys
