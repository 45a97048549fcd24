// TextTyping: a typewriter. StartTyping appends a text to a label one character at a time, a character every
// textSpeed seconds of scaled time. The label is never cleared and the index never goes back: a second text is
// appended to what the label shows, starting at the index where the previous one ended.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine::ui {
class Text;
}

class TextTyping : public engine::Component {
    BUSLINE_COMPONENT(TextTyping)
public:
    engine::Handle<engine::ui::Text> text;  ///< the label that receives the characters
    int count = 0;                          ///< code: index of the next character to type
    std::string line;                       ///< code: the latest text handed to StartTyping
    float textSpeed = 0;                    ///< s: delay before each character

    void validate(engine::SceneCheck& check) const override;

    /// Types `s` into the label, one character per textSpeed.
    void StartTyping(std::string s);
    /// Waits textSpeed, then types the character at `count` and goes on with a fresh routine, or, past the last
    /// character, stops every routine of this typewriter.
    engine::Routine startType(std::vector<std::string> chars);

    /// The characters of a UTF-8 text, one code point each (a broken byte stands for itself).
    static std::vector<std::string> characters(const std::string& s);
};
