// ShowWith: keeps one object shown exactly while another is shown (or exactly while it is hidden), so a screen's
// pieces follow the state its component already shows: a level card's video unlock and the start button's grey
// veil follow the lock overlay; the showroom's PLAY gives way to BUY while the bus is locked.
#pragma once
#include "engine/core/component.h"
#include "engine/core/value.h"

class ShowWith : public engine::Component {
    BUSLINE_COMPONENT(ShowWith)
public:
    engine::ObjectRef source;  ///< the object whose own shown flag is followed
    engine::ObjectRef target;  ///< the object shown or hidden
    bool whenShown = true;     ///< true: target shown while source is; false: while source is hidden

    void awake() override { follow(); }
    void lateUpdate() override { follow(); }
    void validate(engine::SceneCheck& check) const override;

private:
    void follow();
};
