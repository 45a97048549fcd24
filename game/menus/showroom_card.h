// ShowroomCard: the shown bus's name on the showroom, and "OWNED" under it for a bus the player has (a locked
// bus shows its price on the lock overlay instead).
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine::ui {
class Text;
}
class vehicleSelection;

class ShowroomCard : public engine::Component {
    BUSLINE_COMPONENT(ShowroomCard)
public:
    engine::Handle<vehicleSelection> showroom;
    engine::Handle<engine::ui::Text> nameText;   ///< the shown bus's name
    engine::Handle<engine::ui::Text> stateText;  ///< "OWNED", or empty for a locked bus
    std::vector<std::string> names;              ///< display name per bus, in the showroom's order

    void start() override { follow(); }
    void lateUpdate() override { follow(); }
    void validate(engine::SceneCheck& check) const override;

private:
    void follow();
};
