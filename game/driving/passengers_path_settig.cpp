// PassengersPAthSettig: group number vNo of the child "passengers" is shown; the others stay as they are.
#include "game/driving/passengers_path_settig.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "game/driving/vehicle_manager.h"

// Shows one child of "passengers", picked by the chosen bus's number, when the station is created.
// VehicleManager::vNo is read once, so it has to be set before then. A missing holder or group is
// reported and nothing is shown.
void PassengersPAthSettig::describe(engine::TypeBuilder<PassengersPAthSettig>&) {}

void PassengersPAthSettig::awake() {
    engine::Object* groups = object().findChild("passengers");
    if (!groups) {
        engine::sceneError(typeName(), "passengers", object().path(),
                           "a station needs a child named \"passengers\" with one group per bus; none is shown");
        return;
    }
    int bus = VehicleManager::vNo;
    // The sign is tested before the cast, because -1 as size_t would become a huge index.
    engine::Object* group = bus >= 0 ? groups->child(static_cast<size_t>(bus)) : nullptr;
    if (!group) {
        engine::sceneError(typeName(), "passengers", groups->path(),
                           "has no group for bus " + std::to_string(bus) + " (it has " +
                               std::to_string(groups->childCount()) + "); none is shown");
        return;
    }
    // Does not hide the other groups, so they must already be hidden in the scene.
    group->setActive(true);
}

void PassengersPAthSettig::validate(engine::SceneCheck& check) const {
    if (!object().findChild("passengers"))
        check.problem("passengers", "expected a child named \"passengers\" holding one passenger group per bus");
}

BUSLINE_REGISTER(PassengersPAthSettig)
