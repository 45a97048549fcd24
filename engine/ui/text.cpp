// Text labels.
#include "engine/ui/text.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/ui/layout.h"

namespace engine::ui {

// Publishes a label's fields and the SetText operation, turns the alignment name into its enum
// value, and reports bad settings when the scene is checked.
void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text, "what the label says");
    t.field("fontSize", &Text::fontSize, "letter height", "units");
    t.field("color", &Text::color, "[r, g, b, a] 0..1");
    t.field("alignment", &Text::alignment, "UpperLeft, MiddleCenter, LowerRight, ... (9 positions)");
    t.field("bold", &Text::bold, "heavier letters");
    t.op("SetText", &Text::setText);
}

// The name is parsed on each call, so a changed `alignment` applies at once; an unknown one falls
// back to UpperLeft.
Alignment Text::alignmentKind() const { return parseName(kAlignments, alignment).value_or(Alignment::UpperLeft); }

void Text::validate(SceneCheck& check) const {
    checkPlacement(*this, check);
    if (fontSize <= 0) check.problem("fontSize", "is " + std::to_string(fontSize) + "; must be positive");
    // Reported here because alignmentKind hides a misspelt name behind its fallback.
    if (!parseName(kAlignments, alignment))
        check.problem("alignment", "is \"" + alignment + "\"; expected " + allowedNames(kAlignments));
}

BUSLINE_REGISTER(Text)

}  // namespace engine::ui
