// The door view's placement at a station: wherever in the station the bus stopped, the camera stands ahead of
// the door on the shelter's side, between the bus and the shelter, far enough back to frame the bus's door and the
// passengers waiting at the shelter together, and looks between them.
#pragma once

namespace engine {
class Object;
}

/// Places `camera` for the bus standing at the nearest station shelter (an object named "Shelter" within reach
/// of the bus's "Door"); false, leaving the camera where it is, when the bus has no door or no shelter is near.
bool frameDoorView(engine::Object& camera, const engine::Object& bus);
