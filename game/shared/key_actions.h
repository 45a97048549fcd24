// The game's rebindable keys: the driving screen's controls and the menus' back, declared once in the engine's key
// table (engine/ui/key_map.h) beside the focus's navigation keys. Scenes name them in `KeyBinding.action`;
// components that read a key themselves ask `engine::ui::KeyMap::keyDown(action)` with these names.
#pragma once
#include <string_view>

namespace actions {

inline constexpr std::string_view pause = "pause";  ///< the driving screen's pause (Escape)
inline constexpr std::string_view back = "back";    ///< a menu's back (Escape)
inline constexpr std::string_view screenshot = "screenshot";

}  // namespace actions
