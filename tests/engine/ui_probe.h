// A component whose operations record their calls, the target of widget bindings in the UI tests.
#pragma once
#include <string>
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/component.h"
#include "engine/ui/slider.h"

class UiProbe : public engine::Component {
    BUSLINE_COMPONENT(UiProbe)
public:
    /// Every call so far, as "Op" or "Op:argument".
    static std::vector<std::string> calls;

    void Hit() { calls.push_back("Hit"); }
    void Flag(bool b) { calls.push_back(std::string("Flag:") + (b ? "true" : "false")); }
    void Amount(float f) { calls.push_back("Amount:" + engine::formatFloat(f)); }
    void Say(std::string s) { calls.push_back("Say:" + s); }
    void Take(engine::Object* o);
    void TakeSlider(engine::ui::Slider* s);

    /// A binding to one of these operations.
    engine::Binding bind(std::string op, engine::Value arg = {}, bool eventValue = false) {
        return {engine::ComponentRef(this), std::move(op), std::move(arg), eventValue};
    }
};
