// LevelObjective: on each level's content. When the level manager shows that content, the objective dialog takes
// the level's own title and task, so every level tells the player what is new about it.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine::ui {
class Text;
}

class LevelObjective : public engine::Component {
    BUSLINE_COMPONENT(LevelObjective)
public:
    engine::Handle<engine::ui::Text> title;      ///< the objective dialog's title (empty: it keeps its own)
    std::string titleText;                       ///< "LEVEL 4: THE RIVER TURN"
    engine::Handle<engine::ui::Text> objective;  ///< the objective dialog's text (empty: it keeps its own)
    std::string objectiveText;                   ///< what this level asks of the player

    void onEnable() override;
};
