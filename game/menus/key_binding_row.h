// KeyBindingRow: one action's row in the settings' key list. It shows the action's name and its key as the
// player chose it; a press on its key button waits for the next key and binds the action to it through the
// engine's one key table, or says why not on the dialog's status line ("Refused: B is already the key of Horn").
// A second press, or the dialog closing, stops the wait.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine::ui {
class Text;
}

class KeyBindingRow : public engine::Component {
    BUSLINE_COMPONENT(KeyBindingRow)
public:
    std::string action;                         ///< an action of the key table: "brake"
    engine::Handle<engine::ui::Text> caption;   ///< shows the action's name
    engine::Handle<engine::ui::Text> keyLabel;  ///< shows its key, or the prompt while waiting
    engine::Handle<engine::ui::Text> status;    ///< the dialog's status line: what the last key did

    void update() override;
    void onDisable() override;
    void validate(engine::SceneCheck& check) const override;

    /// The key button: waits for the next key (or stops waiting).
    void Listen();
    /// Whether this row waits for a key.
    bool listening() const;

private:
    void took(const std::string& key);
    void say(const std::string& line) const;
};
