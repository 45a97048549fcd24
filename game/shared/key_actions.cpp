// The game's rows of the key table, in the order the settings list them.
#include "game/shared/key_actions.h"

#include "engine/ui/key_map.h"

namespace {
// Initialising this constant is what registers the rows, so no explicit call is needed. Each row
// gives the action, its label, its group and its default key. A player's chosen key is saved under
// "key_" plus the action, so renaming an action loses that choice. Pause and back share escape
// from different groups.
const bool defined = engine::ui::KeyMap::define({
    {"throttle_up", "Speed up", "driving", "up"},
    {"throttle_down", "Slow down", "driving", "down"},
    {"brake", "Brake", "driving", "space"},
    {"junction_left", "Junction: turn off", "driving", "left"},
    {"junction_right", "Junction: stay on", "driving", "right"},
    {"door", "Door", "driving", "d"},
    {"indicator_left", "Left indicator", "driving", "q"},
    {"hazard", "Hazard lights", "driving", "x"},
    {"indicator_right", "Right indicator", "driving", "e"},
    {"horn", "Horn", "driving", "h"},
    {"radio", "Radio", "driving", "r"},
    {"camera", "Camera view", "driving", "c"},
    {"map", "Full map", "driving", "m"},
    {std::string(actions::screenshot), "Screenshot", "driving", "f9"},
    {std::string(actions::pause), "Pause", "driving", "escape"},
    {std::string(actions::back), "Back", "menus", "escape"},
});
}  // namespace
