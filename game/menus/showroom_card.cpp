// ShowroomCard: name and ownership of the shown bus, after every frame's updates.
#include "game/menus/showroom_card.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/menus/vehicle_selection.h"
#include "game/shared/saved_keys.h"

void ShowroomCard::describe(engine::TypeBuilder<ShowroomCard>& t) {
    t.field("showroom", &ShowroomCard::showroom, "the showroom whose shown bus is described");
    t.field("nameText", &ShowroomCard::nameText, "label: the bus's name");
    t.field("stateText", &ShowroomCard::stateText, "label: OWNED or the price");
    t.field("names", &ShowroomCard::names, "display name per bus");
}

void ShowroomCard::follow() {
    if (!showroom) return;
    const int bus = showroom->vehiclecount;
    const auto i = static_cast<size_t>(bus);
    if (nameText) nameText->setText(bus >= 0 && i < names.size() ? names[i] : "");
    if (!stateText) return;
    // A locked bus's price stands on the lock overlay beside the buy button.
    stateText->setText(engine::Prefs::getInt(keys::vehicleLock(bus)) == 1 ? "OWNED" : "");
}

void ShowroomCard::validate(engine::SceneCheck& check) const {
    if (!showroom) check.problem("showroom", "is empty; set the showroom's vehicleSelection");
}

BUSLINE_REGISTER(ShowroomCard)
