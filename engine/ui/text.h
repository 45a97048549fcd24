// A text label: what it says, its size, colour, alignment in its rectangle and weight. The renderer draws it;
// the game writes `text` (cash, seconds, percentages, messages).
#pragma once
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/names.h"

namespace engine::ui {

class Text : public Component {
    BUSLINE_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 14;  ///< layout units
    glm::vec4 color{0.2f, 0.2f, 0.2f, 1};
    std::string alignment = "UpperLeft";
    bool bold = false;

    void setText(std::string t) { text = std::move(t); }
    Alignment alignmentKind() const;

    void validate(SceneCheck& check) const override;
};

}  // namespace engine::ui
