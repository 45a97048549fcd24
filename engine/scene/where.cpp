// Spelling a place out: the chain of steps from the top of the file, or a search of the document for a value.
#include "engine/scene/where.h"

#include <vector>

namespace engine::sceneload {

namespace {

// The steps from `node` down to `value`, innermost first, or false when it is not under `node`. Only the found
// chain is spelled: a search of a big scene visits thousands of values.
struct Down {
    const JsonMember* member;  // or, when null, the item `index`
    size_t index;
};
bool pathTo(const JsonValue& node, const JsonValue* value, std::vector<Down>& steps) {
    if (&node == value) return true;
    for (size_t i = 0; i < node.items.size(); ++i)
        if (pathTo(node.items[i], value, steps)) {
            steps.push_back({nullptr, i});
            return true;
        }
    for (const JsonMember& m : node.members)
        if (pathTo(m.value, value, steps)) {
            steps.push_back({&m, 0});
            return true;
        }
    return false;
}

}  // namespace

Where Where::found(const std::string& file, const JsonValue& document, const JsonValue& value) {
    Where w(file, document, {});
    w.step_ = Step::Found;
    w.value_ = &value;
    return w;
}

void Where::spell(std::string& out) const {
    switch (step_) {
        case Step::Top:
            out += text_;
            return;
        case Step::Found: {
            std::vector<Down> steps;
            pathTo(*document_, value_, steps);
            for (auto d = steps.rbegin(); d != steps.rend(); ++d)
                out += "/" + (d->member ? jsonPointerSegment(d->member->key) : std::to_string(d->index));
            return;
        }
        case Step::Key:
            up_->spell(out);
            out += "/" + jsonPointerSegment(text_);
            return;
        case Step::Index:
            up_->spell(out);
            out += "/" + std::to_string(index_);
            return;
    }
}

ContentPlace Where::place() const {
    ContentPlace p{*file_, ""};
    spell(p.path);
    return p;
}

}  // namespace engine::sceneload
