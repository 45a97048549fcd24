// JunctionController: a switch for one junction. Its first child carries a slider; its parent, a control point
// of a spline, carries the JunctionMarker it sets. Scene events call usejunction and sliderReset.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine::ui {
class Slider;
}
namespace splines {
class JunctionMarker;
}

class JunctionController : public engine::Component {
    BUSLINE_COMPONENT(JunctionController)
public:
    engine::Handle<engine::ui::Slider> slider;  ///< code, at creation: the slider on the first child

    void awake() override;
    void validate(engine::SceneCheck& check) const override;

    /// The parent's marker takes the branch while the slider's value is 0 or below.
    void usejunction();
    /// Sets the slider's value.
    void sliderReset(float val);

private:
    splines::JunctionMarker* marker() const;
};
