// checkparking: the per-frame step (taking a bay, the bar, success and the final bay) and its timed routines.
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/driving/character_movement.h"
#include "game/driving/checkparking.h"
#include "game/driving/game_complete_script.h"
#include "game/driving/game_control.h"
#include "game/driving/level_manager.h"
#include "game/shared/camera/camera_controller.h"

namespace {
/// Between two walkers setting off from a parking bay, scaled s (docs/traffic.md, "Timings").
constexpr double kBetweenWalkers = 1;
/// How long a bay's success holds after its last walker set off, scaled s (docs/traffic.md, "Timings").
constexpr double kSuccessHold = 2;
/// From the final bay taken to the level complete, scaled s (docs/traffic.md, "Timings").
constexpr double kCompleteDelay = 1.5;
}  // namespace

// Works as a small state machine over the flags. Four park flags fill the bar, a full bar sets
// parksucces through parkingDone, and parksucces holds the bus while the walkers set off. fillBar
// runs before the two later checks, so a bay taken in this frame starts its walkers in this same
// call.
void checkparking::update() {
    if (park1 && park2 && park3 && park4 && !done) {
        done = true;
        parkingcomplete = true;
    }
    if (parkingcomplete) fillBar();
    // While parksucces holds, this waits, so a quota reached during boarding opens the final bay
    // only after the current success has ended.
    if (passengerloadcount >= LevelManager::passenger && !parksucces) {
        passengerloaded = true;
        if (engine::Object* last = LevelManager::lastparking.get())
            last->setActive(true);
        else
            engine::sceneError(
                typeName(), "lastparking", object().path(),
                "the walker quota is carried but the level has set no final bay (LevelManager.lastparking)");
    }
    // This branch runs in each frame of the success, so all it does must bear repeating. Clearing
    // done lets the next bay fill the bar again. The routine alone must start once, so it is tied
    // to wasSucces_ still being false from the frame before.
    if (parksucces) {
        if (engine::Object* bay = parkingobj.get())
            for (size_t i = 0; i < 2; ++i)
                if (engine::Object* marker = bay->child(i)) marker->setActive(false);
        showControls(false);
        brakeLights(true);
        done = false;
        if (!wasSucces_) startRoutine(characterDelay());
    } else if (done1) {
        done1 = false;
        showControls(true);
        brakeLights(false);
    }
    wasSucces_ = parksucces;
}

// Adds one step per call, counted in frames and not in seconds. The call that reaches 1 only fills
// the bar; the next call sees exactly 1 and finishes the parking.
void checkparking::fillBar() {
    engine::ui::Image* bar = parkingbar.get();
    if (!bar) {
        missing("parkingbar");
        return;
    }
    // The image holds its fill within 0..1, so 20 steps of 0.05 end at exactly 1.
    if (bar->fillAmount() < 1)
        bar->setFillAmount(bar->fillAmount() + kFillPerFrame);
    else if (bar->fillAmount() == 1)
        parkingDone();
}

void checkparking::parkingDone() {
    parkingcomplete = false;
    park1 = park2 = park3 = park4 = false;
    // No check is needed here, since fillBar has just used parkingbar.
    parkingbar->setFillAmount(0);
    // The final bay leaves parksucces and done1 alone, so update neither starts walkers nor gives
    // the controls back before the level completes.
    if (passengerloaded) {
        if (engine::Object* riders = object().findChild("Passenger"))
            for (engine::Object* rider : riders->children()) rider->setActive(true);
        else
            missing("Passenger");
        showControls(false);
        brakeLights(true);
        if (campos)
            campos->RotateCam(&object());
        else
            missing("campos");
        startRoutine(gamecolpete());
        return;
    }
    if (campos)
        campos->SetDefaultCam(&object());
    else
        missing("campos");
    parksucces = true;
    // Remembers that the controls are hidden, so that update returns them once when parksucces
    // falls.
    done1 = true;
}

void checkparking::showControls(bool shown) {
    if (controls)
        controls->setActive(shown);
    else
        missing("controls");
}

void checkparking::brakeLights(bool on) {
    GameControl* gc = controllers.get();
    if (!gc) {
        missing("controllers");
        return;
    }
    if (on)
        gc->BreakButtonPressed();
    else
        gc->BreakButtonReleased();
}

// Enables the walkers one by one, from count up to and including kLastWalker. A missing walker is
// reported but still takes its turn, so the success always comes to its end.
engine::Routine checkparking::characterDelay() {
    for (;;) {
        // Looked up again on each pass, because a wait lies between the passes.
        engine::Object* bay = parkingobj.get();
        passenger = bay ? bay->findChild("passenger") : nullptr;
        engine::Object* walker = passenger ? passenger->child(static_cast<size_t>(count)) : nullptr;
        if (auto* walk = walker ? walker->getComponent<characterMovement>() : nullptr)
            walk->setEnabled(true);
        else
            engine::sceneError(typeName(), "passenger", bay ? bay->path() : object().path(),
                               "the bay has no walker " + std::to_string(count) +
                                   " (a characterMovement under its child \"passenger\"); nobody sets off");
        co_await engine::seconds(kBetweenWalkers);
        if (count < kLastWalker) {
            ++count;
            continue;
        }
        // Back to 0 for the next bay. The wait above also follows the last walker, so parksucces
        // falls 1 + 2 = 3 scaled seconds after that walker set off.
        count = 0;
        startRoutine(parkaccessfalse());
        co_return;
    }
}

engine::Routine checkparking::parkaccessfalse() {
    co_await engine::seconds(kSuccessHold);
    parksucces = false;
}

// If the level is lost during this wait, LevelComplete finds it already ended and pays nothing.
engine::Routine checkparking::gamecolpete() {
    co_await engine::seconds(kCompleteDelay);
    if (gamecond)
        gamecond->LevelComplete();
    else
        missing("gamecond");
}
