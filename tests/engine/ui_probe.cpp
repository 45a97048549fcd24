// The UI tests' binding target.
#include "ui_probe.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"

// One list for all probes in the process: it outlives each test's scene, and entries stay until
// something clears them.
std::vector<std::string> UiProbe::calls;

void UiProbe::Take(engine::Object* o) { calls.push_back("Take:" + o->name()); }
void UiProbe::TakeSlider(engine::ui::Slider* s) { calls.push_back("TakeSlider:" + engine::formatFloat(s->value())); }

// The strings here are the operation names that tests pass to bind().
void UiProbe::describe(engine::TypeBuilder<UiProbe>& t) {
    t.op("Hit", &UiProbe::Hit);
    t.op("Flag", &UiProbe::Flag);
    t.op("Amount", &UiProbe::Amount);
    t.op("Say", &UiProbe::Say);
    t.op("Take", &UiProbe::Take);
    t.op("TakeSlider", &UiProbe::TakeSlider);
}
BUSLINE_REGISTER(UiProbe)
