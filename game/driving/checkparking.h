// checkparking: the parking-bay check on a vehicle, for levels built from bays instead of station zones. A bay is
// taken while all four of its corner triggers ("park1" to "park4") touch the vehicle; a bar then fills over 20
// frames. A full bar at an ordinary bay sends its three fare-paying walkers to the door one second apart and holds
// the controls for 5 s; once the level's walker quota is carried the final bay shows, and parking there lets the
// vehicle's passengers off and completes the level 1.5 s later. The vehicle's trigger volume also holds traffic
// cars ("trafic") while they are inside it, and a crash into a train part ("over") fails the level.
//
// Files: checkparking.cpp (fields, contacts), checkparking_steps.cpp (the per-frame step and the routines).
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace engine::ui {
class Image;
}
class CameraController;
class GameCompleteScript;
class GameControl;

class checkparking : public engine::Component {
    BUSLINE_COMPONENT(checkparking)
public:
    /// A finished parking manoeuvre whose walkers are being sent to the bus.
    static bool parksucces;
    /// Fare-paying walkers that reached the bus.
    static int passengerloadcount;

    bool park1 = false, park2 = false, park3 = false, park4 = false;  ///< code: that corner touches the vehicle
    float traficspeed = 0;                                            ///< code: speed of the last traffic car held, m/s
    engine::Handle<engine::ui::Image> parkingbar;                     ///< the parking bar: its fill shows the progress
    engine::ObjectRef controls;                                       ///< root of the on-screen driving controls
    bool parkingcomplete = false;                 ///< code: all four corners touch; the bar is filling
    engine::ObjectRef parkingobj;                 ///< code: the bay whose corners touch the vehicle
    engine::Handle<GameCompleteScript> gamecond;  ///< receives level fail and level complete
    engine::ObjectRef passenger;                  ///< code: the bay's child "passenger", holding its walkers
    bool done = false;                            ///< code: the current four-corner contact is counted
    engine::Handle<CameraController> campos;      ///< camera changes at a completed parking
    bool passengerloaded = false;                 ///< code: the quota is carried; the next parking is final
    bool done1 = false;                           ///< code: the controls come back when the success clears
    engine::Handle<GameControl> controllers;      ///< brake lights
    int count = 0;                                ///< code: index of the next walker to send

    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void validate(engine::SceneCheck& check) const override;

    /// The walker sequence: walkers 0, 1 and 2 of the bay set off a second apart, then parkaccessfalse.
    engine::Routine characterDelay();
    /// After 2 s the success flag clears, which gives the controls back in the next frame.
    engine::Routine parkaccessfalse();
    /// After 1.5 s the level is complete.
    engine::Routine gamecolpete();

    /// Fill added to the bar per frame of full contact.
    static constexpr float kFillPerFrame = 0.05f;
    /// Walkers of a bay that the sequence sends (indices 0 to kLastWalker).
    static constexpr int kLastWalker = 2;

private:
    /// The corner flag for a "park1".."park4" tag, or nullptr for any other tag.
    bool* corner(const std::string& tag);
    void fillBar();
    void parkingDone();
    void showControls(bool shown);
    void brakeLights(bool on);
    bool wasSucces_ = false;  // parksucces as the previous frame left it: the walkers go once per success
};
