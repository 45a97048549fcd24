// The one table of rebindable keys. Every key that drives the game by name (a `KeyBinding` with an `action`, the
// focus's navigation, a component's own key such as the menus' back) asks this table for the action's key, so a
// key the player rebinds in the settings changes every reader at once. Actions are declared in code with their
// label, their group and their default key; the player's choices are saved keys ("key_" + the action's name),
// absent = the default. Two actions of one group may not share a key: a rebinding that would is refused with the
// action it would clash with named. Groups may share keys: on the driving screen a driving key keeps its meaning
// and the focus does not take it (the arrows throttle and steer there, and move the ring in the menus).
//
//   KeyMap::keyDown("brake")                 // the brake's key went down this frame
//   KeyMap::bind("brake", "b")               // "" once bound; else why not: "B is already the key of Horn"
//   KeyMap::capture("brake", [](std::string key) { ... });  // the next key that goes down, for a settings row
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct KeyAction {
    std::string name;        ///< what scenes and code call it: "brake", "menu_up"
    std::string label;       ///< what the player reads: "Brake"
    std::string group;       ///< actions of one group never share a key: "driving", "menus"
    std::string defaultKey;  ///< engine key name: "space", "up", "f9"
};

class KeyMap {
public:
    /// Saved key of an action's chosen key: this prefix and the action's name ("key_brake").
    static constexpr std::string_view savedPrefix = "key_";

    /// Adds actions to the table (from namespace scope: `const bool defined = KeyMap::define({...});`). A name
    /// given twice keeps the first.
    static bool define(std::initializer_list<KeyAction> actions);
    /// Every action, in the order defined.
    static const std::vector<KeyAction>& actions();
    static const KeyAction* find(std::string_view action);

    /// The action's key: the player's choice, else the default; empty for an action not in the table.
    static std::string key(std::string_view action);
    /// The action's key went down this frame / is held.
    static bool keyDown(std::string_view action);
    static bool keyHeld(std::string_view action);

    /// Binds the action to the key and saves it; returns "" when bound, else why not (an unknown action, a key
    /// that is not a key, or the action of the same group that has it: "B is already the key of Horn").
    static std::string bind(std::string_view action, std::string_view key);
    /// Every action back to its default key.
    static void resetDefaults();
    /// The text a player reads for a key: "Space", "Esc", "B", "Up".
    static std::string keyLabel(std::string_view key);

    /// The next key that goes down (from the next frame on) is handed to `done` instead of the game, and taken
    /// out of that frame; a second capture replaces the first. The UI system serves it before anything reads keys.
    static void capture(std::string_view action, std::function<void(const std::string& key)> done);
    static void cancelCapture();
    /// The action whose key is being captured, or "".
    static const std::string& capturing();
    /// Hands this frame's first key-down to a waiting capture (the UI system, at the start of its input step).
    static void serveCapture();
};

}  // namespace engine::ui
