// JunctionController: the slider's side sets the junction's flag.
#include "game/traffic/junction_controller.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/ui/slider.h"
#include "packages/splines/junction_marker.h"

// Turns the value of a slider on the object's first child into the UseJunction flag of the marker
// on its parent. awake finds the slider once and keeps it, while the marker is looked up again at
// each use, so a later change of parent is followed. Nothing here polls: the flag is written when
// usejunction is called, and sliderReset itself just moves the slider.
void JunctionController::describe(engine::TypeBuilder<JunctionController>& t) {
    t.field("slider", &JunctionController::slider, "code: the slider on the first child");
    t.op("usejunction", &JunctionController::usejunction);
    t.op("sliderReset", &JunctionController::sliderReset);
}

splines::JunctionMarker* JunctionController::marker() const {
    engine::Object* p = object().parent();
    return p ? p->getComponent<splines::JunctionMarker>() : nullptr;
}

void JunctionController::awake() {
    engine::Object* first = object().child(0);
    slider = first ? first->getComponent<engine::ui::Slider>() : nullptr;
}

void JunctionController::usejunction() {
    splines::JunctionMarker* m = marker();
    // Both ends are checked before the write; when both are absent, the slider is the one
    // reported.
    if (!slider || !m) {
        missing(!slider ? "slider" : "JunctionMarker");
        return;
    }
    // Written on each call in both directions: a value of 0 sets the flag, 0.5 or 1 clears it.
    m->UseJunction = slider->value() <= 0;
}

void JunctionController::sliderReset(float val) {
    if (slider)
        slider->setValue(val);
    else
        missing("slider");
}

void JunctionController::validate(engine::SceneCheck& check) const {
    engine::Object* first = object().child(0);
    if (!first || !first->getComponent<engine::ui::Slider>())
        check.problem("slider", "the first child needs a Slider (the junction's switch)");
    if (!marker()) check.problem("", "the parent needs a JunctionMarker (the control point this switch sets)");
}

BUSLINE_REGISTER(JunctionController)
