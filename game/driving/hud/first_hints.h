// FirstHints: short hints on the first level for a player new to the bus: the throttle, the junction slider,
// stopping in the bay and the door. Each comes when it is needed, once: a hint shown is remembered in a saved key
// and never comes again, and all of them stay away while the "hints" setting is off. A hint goes when the player
// does what it says, or after a few seconds.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/value.h"

namespace engine::ui {
class Text;
}
class GameControl;
class StopAid;

class FirstHints : public engine::Component {
    BUSLINE_COMPONENT(FirstHints)
public:
    engine::ObjectRef panel;                ///< designer: the hint's box, shown while a hint is up
    engine::Handle<engine::ui::Text> text;  ///< designer: the hint's words
    engine::Handle<StopAid> stopAid;        ///< designer: where the next stop is
    float showFor = 8.0f;                   ///< designer: a hint goes by itself after this long, s
    int hintLevel = 1;                      ///< designer: the level that teaches
    std::string current;                    ///< code: the hint shown, empty when none

    void start() override;
    void update() override;
    void validate(engine::SceneCheck& check) const override;

    struct Hint {
        std::string_view name;  ///< its saved key is keys::hintSeen(name)
        std::string_view text;
        bool (FirstHints::*due)(const GameControl&) const;   ///< the moment it helps
        bool (FirstHints::*over)(const GameControl&) const;  ///< the player did what it says
    };
    /// The hints, the most pressing first.
    static std::span<const Hint> hints();

private:
    const Hint* shown_ = nullptr;
    double shownAt_ = 0;

    bool driving(const GameControl& c) const;
    bool standingStill(const GameControl& c) const;
    bool throttleUp(const GameControl& c) const;
    bool rolling(const GameControl& c) const;
    bool junctionMoved(const GameControl& c) const;
    bool nearStop(const GameControl& c) const;
    bool doorUp(const GameControl& c) const;
    bool doorGone(const GameControl& c) const;
    void show(const Hint* hint);
};
