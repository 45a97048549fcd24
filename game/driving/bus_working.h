// BusWorking: the bus's sense of the road. Every trigger zone the bus enters, stays in or leaves, and every
// solid it hits, is told apart by its tag and answered: road events (fuel pump, direction, water, rain, check
// posts, warnings, trains, signals, armed pedestrians) in bus_road_events.cpp, the station stop and the
// passengers in bus_stop_service.cpp. This file holds the fields, the creation step and the dispatch tables.
#pragma once
#include <glm/vec3.hpp>
#include <span>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"
#include "engine/ui/text.h"
#include "game/driving/fail_cause.h"

class CameraController;
class GameCompleteScript;
class GameControl;
class SoundManager;
class TimeerScript;
namespace splines {
class SplineController;
}

class BusWorking : public engine::Component {
    BUSLINE_COMPONENT(BusWorking)
public:
    engine::Handle<CameraController> camcontrol;  ///< door view at a stop, and back
    engine::ObjectRef doors;                      ///< the doors: animator with "dooropen" and "doorclose"
    engine::ObjectRef passengers;                 ///< code: holder under which boarded passengers ride
    engine::ObjectRef parkingobj;                 ///< code: the station zone of the current stop
    engine::ObjectRef stationPassengers;          ///< code: that zone's child "passengers"
    engine::ObjectRef vehicleControls;            ///< root of the on-screen driving controls
    engine::ObjectRef busdoorbtn;                 ///< the door button
    int passengersTotalCount = 0;                 ///< passengers that boarded in this level
    int inBusPassengersTotalCount = 0;            ///< passengers that got off in this level
    /// Passengers seated since the last reset; each seated passenger adds 1.
    static int passengerSittingCount;
    int rand = 0;                                  ///< passengers selected at the current stop
    engine::Handle<GameCompleteScript> gamecond;   ///< receives level fail and level complete
    engine::ObjectRef TurnArround;                 ///< the wrong-way indicator
    engine::Handle<GameControl> controller;        ///< drive controls: throttle, current speed, brake lamps
    engine::ObjectRef fuelBars;                    ///< fuel panel: animator with "open"
    engine::Handle<TimeerScript> time;             ///< refills the fuel at the pump
    engine::ObjectRef SpeedUppassengers;           ///< fast-forward button offered while passengers move
    engine::ObjectRef MiniMap;                     ///< the minimap
    engine::Handle<SoundManager> sound;            ///< door, passenger and radio sounds
    engine::ObjectRef rainEffect;                  ///< the rain
    engine::ObjectRef directionalLight;            ///< the sun: animator with "islight" and "isdim"
    engine::Handle<engine::ui::Text> warningText;  ///< the warning banner; its object's first child is a marker
    engine::Handle<splines::SplineController> splineSpeed;  ///< code: the car whose speed decides a stop
    engine::Handle<engine::ui::Text> failedReason;          ///< reason line of the level-fail dialog
    int passengerInCount = 0;      ///< passengers let out of the holder at the last door opening
    bool checkPassengers = false;  ///< the seated check is running
    /// Passengers that entered since the last completed boarding; the seated check waits for this many, so
    /// each pick-up of a level counts its own.
    int passengersBoardedHere = 0;
    bool alighting = false;  ///< code: the current stop lets the passengers on board off

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void validate(engine::SceneCheck& check) const override;

    /// The bus the player drives (the vehicle manager's choice), or nullptr before it is chosen.
    static BusWorking* player();
    /// The middle of the bus in the world: the centre of its own box (its root sits on the front axle).
    glm::vec3 middle() const;

    // Road events.
    /// Hides the banner's marker, then the banner (2 s after each warning).
    void WarningDisable();
    /// Refills the fuel (after the fuel panel has opened).
    void SetFuelBar();
    /// Timed routine of a signal zone: 2 s, light 0 to 1; 0.5 s, light 1 to 2.
    engine::Routine SignalActive(engine::ObjectRef zone);
    /// Timed routine of an army guard: salutes for the length of its current animation state.
    engine::Routine disableAnim(engine::Handle<engine::Animator> guard);
    /// Timed routine of a struck armed person: its current animation length, then the delayed level fail.
    engine::Routine delayFail(engine::Handle<engine::Animator> person);

    // Station stop.
    /// The stop is accepted: controls away, door view, passengers selected, door button shown.
    void CheckParkingCompletion();
    /// Marks the first `rand` passengers of this stop's group as selected and shows the door button.
    void selectPassengers();
    /// The doors open (true; at a stop where they get off, the passengers on board are let out of the holder)
    /// or close (false).
    void OpenDoor(bool temp);
    /// Timed routine: a boarded passenger is tagged "inbuspassenger" 1 s after it entered.
    engine::Routine InBusPassengersTag(engine::ObjectRef passenger);
    /// Once a second while boarding: when every boarded passenger sits, close the doors and give back the controls.
    void checkpassengerSitting();
    /// Closes the doors.
    void DoorClose();
    /// Back to driving: controls shown, body free, brake lamps off, driving camera, time scale 1.
    void BackToControls();
    /// Completes the level (for scene data).
    void GameComplete();
    /// Hides the minimap (for scene data).
    void miniMapDelay_Off();

private:
    using Reaction = void (BusWorking::*)(engine::Object& other);
    struct TagReaction {
        std::string_view tag;
        Reaction react;
    };
    static const TagReaction enterTable[];
    static const TagReaction stayTable[];
    static const TagReaction exitTable[];
    /// Tests the other object's tag against each row in order, reading the tag anew for every row.
    void dispatch(std::span<const TagReaction> table, engine::Object& other);

    // Enter reactions, in dispatch order.
    void board(engine::Object& passenger);
    void fuelPump(engine::Object& zone);
    void checkDirection(engine::Object& zone);
    void water(engine::Object& zone);
    void rainBegins(engine::Object& zone);
    void openBarrier(engine::Object& zone);
    void guardSalutes(engine::Object& zone);
    void speedWarning(engine::Object& zone);
    void stopWarning(engine::Object& zone);
    void hitTrain(engine::Object& zone);
    void startTrain(engine::Object& zone);
    void signalAhead(engine::Object& zone);
    // Stay and exit reactions.
    void stopTest(engine::Object& zone);
    void crossedStation(engine::Object& zone);
    void rainEnds(engine::Object& zone);
    void closeBarrier(engine::Object& zone);
    void leaveArmyPost(engine::Object& zone);
    void deliver(engine::Object& passenger);
    // Collision reaction.
    void hitArmedPerson(engine::Object& person);

    /// The passengers this stop serves: a station with a group of its own boards it (with passengers on board
    /// or not); else those on board get off; else the last group seen boards. Sets `alighting`.
    engine::Object* groupToServe();
    /// Shows the banner for 2 s.
    void showWarning(bool withMarker);
    /// The level fails now, with a reason line (empty: the line keeps its text).
    void failLevel(std::string_view reason, FailCause cause);
    /// The animator on an object, or nullptr with a scene error naming what needed it.
    engine::Animator* animatorOf(engine::Object* o, std::string_view what) const;
    /// Shows or hides a designer object; an empty reference is reported.
    void show(const engine::ObjectRef& o, std::string_view field, bool on) const;
};
