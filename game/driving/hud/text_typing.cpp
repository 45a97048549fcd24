// TextTyping: the character routine.
#include "game/driving/hud/text_typing.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/ui/text.h"

// Types a text into a label through a chain of short routines. StartTyping splits the text into
// characters and starts the first routine; each one waits, appends the character at count,
// advances count and starts its successor with the same list. Count is shared by the whole
// component, not held per text.
void TextTyping::describe(engine::TypeBuilder<TextTyping>& t) {
    t.field("text", &TextTyping::text, "the label that receives the characters");
    t.field("count", &TextTyping::count, "code: index of the next character");
    t.field("line", &TextTyping::line, "code: the latest text to type");
    t.field("textSpeed", &TextTyping::textSpeed, "delay before each character", "s");
    t.op("StartTyping", &TextTyping::StartTyping);
}

std::vector<std::string> TextTyping::characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xC3 starts two bytes, 0xE2 three. A stray continuation
        // byte counts as one.
        size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        size_t end = i + 1;
        while (end < s.size() && end < i + n && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
        if (end - i != n) end = i + 1;  // a broken sequence: its first byte alone
        out.push_back(s.substr(i, end - i));
        i = end;
    }
    return out;
}

void TextTyping::StartTyping(std::string s) {
    line = std::move(s);
    startRoutine(startType(characters(line)));
}

engine::Routine TextTyping::startType(std::vector<std::string> chars) {
    co_await engine::seconds(textSpeed);
    // The sign is tested before the cast, since a negative count would turn into a huge index.
    if (count >= 0 && static_cast<size_t>(count) < chars.size()) {
        if (text)
            text->setText(text->text + chars[static_cast<size_t>(count)]);
        else
            missing("text");
        // Advances even without a label, so the chain still comes to an end.
        ++count;
        startRoutine(startType(std::move(chars)));
        co_return;
    }
    // Reached one delay after the last character: three characters typed from index 0 take four
    // waits.
    stopAllRoutines();
}

void TextTyping::validate(engine::SceneCheck& check) const {
    if (!text) check.problem("text", "empty; expected the Text to type into");
}

BUSLINE_REGISTER(TextTyping)
