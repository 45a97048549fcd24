// The door view at a station: wherever in the station the bus stands (behind the shelter, beside it, past it),
// the camera stands on the shelter's side of the road, ahead of the door, with the door and the waiting people
// both in sight; without a shelter near it keeps the bus's own view point.
#include "game/shared/camera/door_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace {

struct Stop {
    engine::Scene scene{"station"};
    engine::Object& fleet = scene.createObject("VehicleManager");
    engine::Object& bus = scene.createObject("Bus", &fleet);
    engine::Object& door = scene.createObject("Door", &scene.createObject("Body", &bus));
    engine::Object& camera = scene.createObject("DoorCamera", &bus);
    engine::Object& station = scene.createObject("Station");
    engine::Object& shelter = scene.createObject("Shelter", &station);

    // The bus heads +Z along x = 0 with its door on the right (+X); the shelter stands 5.5 m right of the road
    // at z = 100, three people wait beside it.
    explicit Stop(float busZ) {
        bus.transform().setPosition({0, 0, busZ});
        door.transform().localPosition = {1.3f, 1.5f, 3.5f};
        shelter.transform().setPosition({5.5f, 1.2f, 100});
        engine::Object& waiting = scene.createObject("passengers", &station);
        for (int i = 0; i < 3; ++i) {
            engine::Object& p = scene.createObject("Passenger" + std::to_string(i), &waiting);
            p.setTag("passenger");
            p.transform().setPosition({4.0f, 0, 98.0f + 2.0f * static_cast<float>(i)});
        }
    }
    /// Degrees between the camera's view axis and the direction to a point.
    float offAxis(glm::vec3 point) const {
        const glm::vec3 to = glm::normalize(point - camera.transform().position());
        return glm::degrees(std::acos(std::clamp(glm::dot(to, camera.transform().forward()), -1.0f, 1.0f)));
    }
};

}  // namespace

TEST(DoorView, FramesTheDoorAndTheWaitingPeopleWhereverTheBusStopsInTheStation) {
    for (float busZ : {88.0f, 96.0f, 104.0f}) {
        SCOPED_TRACE(busZ);
        Stop stop(busZ);
        ASSERT_TRUE(frameDoorView(stop.camera, stop.bus));
        const glm::vec3 eye = stop.camera.transform().position();
        const glm::vec3 doorAt = stop.door.transform().position();
        EXPECT_GT(eye.x, 1.3f) << "on the shelter's side of the bus";
        EXPECT_LT(eye.x, 5.5f) << "short of the shelter, which would hide the door";
        EXPECT_GT(eye.z, std::max(doorAt.z, 102.0f)) << "ahead of the door and the people";
        EXPECT_LT(stop.offAxis(doorAt), 30);
        EXPECT_LT(stop.offAxis({4.0f, 1, 98}), 30);
        EXPECT_LT(stop.offAxis({4.0f, 1, 102}), 30);
    }
}

TEST(DoorView, WithoutAShelterNearTheBusKeepsItsOwnViewPoint) {
    Stop stop(300);
    stop.camera.transform().localPosition = {3.2f, 2.6f, 13.5f};
    EXPECT_FALSE(frameDoorView(stop.camera, stop.bus));
    EXPECT_EQ(stop.camera.transform().localPosition, glm::vec3(3.2f, 2.6f, 13.5f));
}
