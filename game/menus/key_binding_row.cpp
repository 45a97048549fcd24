// KeyBindingRow: waiting for a key and binding it.
#include "game/menus/key_binding_row.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/ui/key_map.h"
#include "engine/ui/text.h"

using engine::ui::KeyMap;

namespace {
constexpr const char* kPrompt = "press a key";
const glm::vec4 kKeyColour{1, 1, 1, 1};
const glm::vec4 kPromptColour{1, 0.85f, 0.3f, 1};
}  // namespace

void KeyBindingRow::describe(engine::TypeBuilder<KeyBindingRow>& t) {
    t.field("action", &KeyBindingRow::action, "the action of the key table this row binds");
    t.field("caption", &KeyBindingRow::caption, "shows the action's name");
    t.field("keyLabel", &KeyBindingRow::keyLabel, "shows the action's key, or the prompt while waiting");
    t.field("status", &KeyBindingRow::status, "the dialog's status line");
    t.op("Listen", &KeyBindingRow::Listen);
}

// The four checks are independent, so a row with several gaps gets a problem line for each of
// them.
void KeyBindingRow::validate(engine::SceneCheck& check) const {
    if (!KeyMap::find(action)) check.problem("action", "is \"" + action + "\", which is not in the key table");
    if (!caption) check.problem("caption", "empty; expected the Text that names the action");
    if (!keyLabel) check.problem("keyLabel", "empty; expected the Text that shows the key");
    if (!status) check.problem("status", "empty; expected the dialog's status line, a Text");
}

// The wait belongs to the key table, not the row: the row compares the table's captured action
// with its own. The empty test keeps a row without an action from matching when no capture runs.
bool KeyBindingRow::listening() const { return !action.empty() && KeyMap::capturing() == action; }

// Reads key and wait state from the table on each update, so a key changed elsewhere, such as by a
// reset, shows here without any notice.
void KeyBindingRow::update() {
    const engine::ui::KeyAction* a = KeyMap::find(action);
    if (!a) return (void)missing("action");
    if (caption) caption->setText(a->label);
    if (!keyLabel) return (void)missing("keyLabel");
    const bool waiting = listening();
    keyLabel->setText(waiting ? kPrompt : KeyMap::keyLabel(KeyMap::key(action)));
    keyLabel->color = waiting ? kPromptColour : kKeyColour;
}

// Works as a toggle: a press during this row's own wait cancels it and clears the status line.
void KeyBindingRow::Listen() {
    const engine::ui::KeyAction* a = KeyMap::find(action);
    if (!a) return (void)missing("action");
    if (listening()) {
        KeyMap::cancelCapture();
        say("");
        return;
    }
    // The callback holds a handle instead of a bare this, because the key may come after the row
    // is gone; the test then skips took.
    engine::Handle<KeyBindingRow> self = this;
    KeyMap::capture(action, [self](const std::string& key) {
        if (self) self->took(key);
    });
    say("Press the new key for " + a->label);
}

// An empty text from bind means the key was taken; otherwise the text is the reason for the
// refusal. The key label is left to update.
void KeyBindingRow::took(const std::string& key) {
    const engine::ui::KeyAction* a = KeyMap::find(action);
    if (!a) return;
    const std::string refusal = KeyMap::bind(action, key);
    if (refusal.empty()) {
        engine::Log::info("key of " + action + ": " + key);
        say(a->label + ": " + KeyMap::keyLabel(key));
    } else {
        engine::Log::info("key refused: " + refusal);
        say("Refused: " + refusal);
    }
}

void KeyBindingRow::say(const std::string& line) const {
    if (status)
        status->setText(line);
    else
        missing("status");
}

// Cancels only a wait of this row; one that another row started goes on.
void KeyBindingRow::onDisable() {
    if (listening()) KeyMap::cancelCapture();
}

BUSLINE_REGISTER(KeyBindingRow)
