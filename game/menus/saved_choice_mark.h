// SavedChoiceMark: shows a mark while a saved key holds this choice, so a screen shows what the player chose
// (the mode card with "ModeNo" 2 is highlighted in the mode selection).
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/value.h"

class SavedChoiceMark : public engine::Component {
    BUSLINE_COMPONENT(SavedChoiceMark)
public:
    std::string key;         ///< the saved integer key ("ModeNo")
    int value = 0;           ///< the choice this mark stands for
    engine::ObjectRef mark;  ///< shown while the key holds the value

    void start() override { follow(); }
    void lateUpdate() override { follow(); }
    void validate(engine::SceneCheck& check) const override;

private:
    void follow();
};
