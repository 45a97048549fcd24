// The driving side of the controls: throttle smoothing, brake and reverse gear, the junction slider, indicators,
// the door, the start step's shadow switch and the cab's steering wheel that follows the junction slider.
#include <gtest/gtest.h>

#include "engine/core/scheduler.h"
#include "engine/input/input.h"
#include "engine/render/quality.h"
#include "game/driving/steering_wheel.h"
#include "tests/game/driving/level_scene.h"

using testlevel::LevelSceneTest;

namespace {

struct DriveTest : LevelSceneTest {
    engine::ui::Slider& throttle() { return *controls().trainSlider; }
    engine::ui::Slider& junction() { return *controls().trainSliderLeftRight; }
    splines::TrainController& train() { return *bus(0).getComponent<splines::TrainController>(); }
    // The speed of the player car is a separate field on the car's own controller, so it has to be
    // read apart from that of the bus to see that both were given the same value.
    float carSpeed() { return at("/VehicleManager/Bus0/Body/Car").getComponent<splines::SplineController>()->speed; }
    /// Brings the bus to `speed` in one frame (a ratio that closes the whole gap at once), then restores the ratio.
    void cruiseAt(float speed) {
        // The speed moves by the gap times ratio times smoothed frame time. A ratio of 1e6 makes
        // that share far larger than 1, and the speed lands on the target without overshooting.
        // The old ratio is saved first and put back after the frame, so later frames use the real
        // rate.
        float r = controls().trainBrakeRatio;
        controls().trainBrakeRatio = 1e6f;
        throttle().setValue(speed);
        frame();
        controls().trainBrakeRatio = r;
    }
};

/// Counts raises of the speed event.
class SpeedProbe : public engine::Component {
    // The event is static and outlives a scene, so the handler is registered on enable and removed
    // on disable, with the component itself as the key. Without the removal the event would keep a
    // handler whose captured component is gone.
    BUSLINE_COMPONENT(SpeedProbe)
public:
    int raises = 0;
    void onEnable() override {
        GameControl::speedChangeEvent.add(*this, [this](float) { ++raises; });
    }
    void onDisable() override { GameControl::speedChangeEvent.remove(*this); }
};
// The probe has no fields to describe, but the registration still needs the function to be
// defined.
void SpeedProbe::describe(engine::TypeBuilder<SpeedProbe>&) {}
BUSLINE_REGISTER(SpeedProbe)

}  // namespace

TEST_F(DriveTest, ARatioThatClosesTheGapInOneFrameGivesTheTargetToTheBusAndItsPlayerCars) {
    play();
    EXPECT_EQ(controls().currentSpeed, 0);
    EXPECT_EQ(throttle().value(), 0);
    cruiseAt(20);
    EXPECT_EQ(controls().currentSpeed, 20);
    EXPECT_EQ(train().speed, 20);
    EXPECT_EQ(carSpeed(), 20);
    float z = bus(0).transform().position().z;
    seconds(1);
    // At a speed of 20 the bus covers 20 m along z in one second; the half metre allows for the
    // steps of single frames.
    EXPECT_NEAR(bus(0).transform().position().z - z, 20, 0.5f);
}

TEST_F(DriveTest, TheSpeedApproachesTheThrottleAtTheRatioAndNothingIsSentAtSteadySpeed) {
    play();
    auto& probe = scene().createObject("Probe").addComponent<SpeedProbe>();
    throttle().setValue(20);
    float before = controls().currentSpeed;
    frame();
    // The smoothed frame time is read after the frame, so it is the value the update worked with.
    // At a steady 1/60 s the share is 0.6 / 60 = 0.01, so a gap of 20 would shrink by 0.2 in one
    // frame.
    float t = 0.6f * engine::Time::smoothDeltaTime();
    EXPECT_NEAR(controls().currentSpeed, before + (20 - before) * t, 1e-5f);
    EXPECT_EQ(probe.raises, 1);
    cruiseAt(20);
    // The count is taken after the speed has reached the throttle. Ten further frames must not add
    // to it, as the event is raised for changes of speed and not once per frame.
    int raised = probe.raises;
    frames(10);
    EXPECT_EQ(probe.raises, raised);
}

TEST_F(DriveTest, HoldingTheBrakeSlowsThreeTimesFasterAndReleasingKeepsTheTargetAtZero) {
    play();
    cruiseAt(20);
    frames(30);  // the smoothed frame time settles
    controls().ReverseButtonPressed();
    EXPECT_EQ(throttle().value(), 0);
    // Three times the normal ratio: 0.6 * 3 = 1.8.
    EXPECT_FLOAT_EQ(controls().trainBrakeRatio, 1.8f);
    frame();
    float s = engine::Time::smoothDeltaTime();
    // The target is 0, so one frame takes away the share 1.8 * s. At 1/60 s that is 0.03, and 20
    // falls to 19.4.
    EXPECT_NEAR(controls().currentSpeed, 20 * (1 - 1.8f * s), 1e-4f);
    // Letting go restores the ratio but not the throttle. The bus goes on slowing towards 0 at the
    // normal rate, in the next frame from 19.4 to about 19.2.
    controls().ReverseButtonReleased();
    EXPECT_FLOAT_EQ(controls().trainBrakeRatio, 0.6f);
    float held = controls().currentSpeed;
    frame();
    EXPECT_NEAR(controls().currentSpeed, held * (1 - 0.6f * engine::Time::smoothDeltaTime()), 1e-4f);
    EXPECT_EQ(throttle().value(), 0);
}

TEST_F(DriveTest, TheReverseGearDoublesTheRateForTheRestOfTheLevel) {
    play();
    controls().ReverseGearPress(nullptr);
    controls().ReverseGearPress(nullptr);
    // Each press multiplies the current ratio by two, so the presses add up: 0.6, 1.2, 2.4.
    EXPECT_FLOAT_EQ(controls().trainBrakeRatio, 0.6f * 4);
    controls().RestartButtonClicked(nullptr);
    // The restart takes effect over the following frames. After that controls() finds the new
    // scene's object, whose ratio has its starting value again.
    frames(2);
    EXPECT_FLOAT_EQ(controls().trainBrakeRatio, 0.6f);
}

TEST_F(DriveTest, TheSpeedFreezesWhileTheGameIsPaused) {
    play();
    throttle().setValue(20);
    frames(20);
    // The speed step uses the smoothed frame time, which fades after the scale drops to 0 instead
    // of vanishing at once. The speed therefore creeps on for a moment, and the frames below wait
    // for that to end.
    engine::Time::setTimeScale(0);
    frames(60);  // the smoothed frame time decays to nothing
    float frozen = controls().currentSpeed;
    frames(10);
    EXPECT_NEAR(controls().currentSpeed, frozen, 1e-3f);
    // The frozen speed must lie short of the throttle's 20. Otherwise the bus would simply have
    // arrived, and standing still would prove nothing.
    EXPECT_LT(frozen, 20);
}

TEST_F(DriveTest, TheLetGoJunctionSliderGlidesToCentreAndTellsTheJunctionsItsSide) {
    play();
    auto& marker = *at("/Road/Main/P2").getComponent<splines::JunctionMarker>();
    junction().setValue(-1);
    controls().sliderReset(&junction());
    frame();
    float v = junction().value();
    // The glide covers 1.5 per second, so one frame of 1/60 s moves the slider by 0.025, from -1
    // to -0.975.
    EXPECT_NEAR(v, -1 * (1 - 1.5f / 60), 1e-5f);
    // The junctions learn the side through this call, which reads the slider's current value:
    // below 0 sets UseJunction, and 0 clears it further down.
    controls().JunctionController(&junction());
    EXPECT_TRUE(marker.UseJunction);
    // Taking hold again stops the glide where it is.
    controls().SliderEnter();
    EXPECT_EQ(engine::Log::lines().back(), "slider enter");
    frames(5);
    // Exact equality is intended, since a stopped glide must not touch the value at all.
    EXPECT_EQ(junction().value(), v);
    junction().setValue(0);
    controls().JunctionController(&junction());
    EXPECT_FALSE(marker.UseJunction);
    controls().sliderReset(&junction());
    frame();
    EXPECT_FALSE(controls().isMove);  // at 0 the glide is over
}

TEST_F(DriveTest, TheCabsSteeringWheelFollowsTheJunctionSliderAboutItsColumnAndComesBackToRest) {
    play();
    engine::Object& holder = scene().createObject("Wheel");
    const glm::quat rest = glm::angleAxis(glm::radians(-40.0f), glm::vec3(1, 0, 0));  // tilted toward the driver
    holder.transform().localRotation = rest;
    auto& wheel = holder.addComponent<SteeringWheel>();
    wheel.slider = &junction();
    // The wheel's turn about its own column (y) axis, in degrees.
    auto turned = [&] {
        // The holder's rotation is the rest tilt followed by the wheel's own turn, so multiplying
        // by the inverse of the tilt leaves the turn alone. For a turn about y the quaternion has
        // y = sin(a/2) and w = cos(a/2), hence twice the arc tangent; a quarter turn has y = w and
        // gives 90 degrees.
        glm::quat own = glm::inverse(rest) * holder.transform().localRotation;
        return glm::degrees(2 * std::atan2(own.y, own.w));
    };
    // The values go to both sides and finish at 0, which shows that the wheel returns to its
    // tilted rest without any drift from the earlier turns.
    for (float value : {-1.0f, -0.5f, 1.0f, 0.0f}) {
        SCOPED_TRACE(value);
        junction().setValue(value);
        frame();
        EXPECT_NEAR(turned(), value * wheel.turn, 0.5f);
    }
}

TEST_F(DriveTest, TheBusTakesTheBranchOnlyWhileTheJunctionSliderIsBelowZero) {
    struct Case {
        float slider;
        const char* spline;
    };
    // The value 0 belongs to the main road: the branch needs a value strictly below it.
    for (const Case& c : {Case{-0.5f, "Branch"}, Case{0.0f, "Main"}, Case{0.5f, "Main"}}) {
        SCOPED_TRACE(c.slider);
        play();
        junction().setValue(c.slider);
        // The choice must reach the junction before the bus does, so it is passed on before the
        // bus is brought up to speed.
        controls().JunctionController(&junction());
        cruiseAt(30);
        // Four seconds at 30 are 120 m of travel; the spline behind the bus's point then tells
        // which way it went.
        seconds(4);  // from 10 m past the junction at 100 m
        EXPECT_EQ(train().path().pointBehind(0).spline->object().name(), c.spline);
    }
}

TEST_F(DriveTest, IndicatorPressesShareOneFlagAndOneBlink) {
    struct Case {
        std::vector<std::string> presses;
        std::string blinking;  // "" all off
    };
    // One flag serves all three buttons, so a press while something blinks turns it off, whichever
    // button it is. With left, right, right the second press stops the left lamp and the third
    // starts the right one.
    const Case cases[] = {
        {{"left"}, "Left"},       {{"left", "left"}, ""},
        {{"left", "right"}, ""},  {{"left", "right", "right"}, "Right"},
        {{"left", "hazard"}, ""}, {{"hazard", "hazard", "left"}, "Left"},
        {{"hazard"}, "Signals"},
    };
    for (const Case& c : cases) {
        // The label holds at most two presses, so a row with three shows its first two.
        SCOPED_TRACE(c.presses.size() == 1 ? c.presses[0] : c.presses[0] + "," + c.presses[1]);
        play();
        GameControl& gc = controls();
        for (auto& p : c.presses) {
            if (p == "left")
                gc.leftSignal(nullptr);
            else if (p == "right")
                gc.rightSignal(nullptr);
            else
                gc.ParkingSignal(nullptr);
        }
        EXPECT_EQ(gc.isactive, !c.blinking.empty());
        // Each blink is one scheduler routine. A count of 1 after several presses shows that
        // stopped blinks leave no routine behind to fight over the lamps.
        EXPECT_EQ(engine::Scheduler::routineCount(), c.blinking.empty() ? 0u : 1u);
        if (c.blinking.empty()) continue;
        // The hazard lights switch the parent of both lamps, while a single indicator switches one
        // child. activeInHierarchy is therefore needed below, as a lamp is dark when its parent is
        // off.
        engine::Object& lamp =
            c.blinking == "Signals" ? at("/Canvas/Controls/Signals") : at("/Canvas/Controls/Signals/" + c.blinking);
        engine::Object& lit =
            at(std::string("/Canvas/Controls/") + (c.blinking == "Signals" ? "HazardLit" : c.blinking + "Lit"));
        // On for 0.3 s, off for 0.5 s, then on again: the blink of a fresh routine.
        std::vector<bool> seen;
        // The lamps are looked at before time moves on, so the samples fall at 0, 0.1, 0.4 and 0.9
        // s. The first two lie in the lit 0.3 s, the third in the dark stretch up to 0.8 s and the
        // last in the second flash.
        for (float t : {0.1f, 0.3f, 0.5f, 0.3f}) {
            seen.push_back(lamp.activeInHierarchy() && lit.activeSelf());
            seconds(t);
        }
        EXPECT_EQ(seen, (std::vector<bool>{true, true, false, true}));
        EXPECT_EQ(engine::Scheduler::routineCount(), 1u);
    }
}

TEST_F(DriveTest, DoorPressesRaiseTheDoorFlagAlternatelyAndTheDoorEventEveryTime) {
    play();
    std::vector<bool> doors, moves;
    // The probe serves here as the owner under which both handlers are registered; its own count
    // is not used.
    auto& probe = scene().createObject("Probe").addComponent<SpeedProbe>();
    GameControl::door.add(probe, [&](bool v) { doors.push_back(v); });
    GameControl::BusDoorEvent.add(probe, [&](bool v) { moves.push_back(v); });
    // The button is made visible first, so that its disappearance after the presses means
    // something.
    at("/Canvas/Controls/Door").setActive(true);
    for (int i = 0; i < 3; ++i) controls().BusDoor();
    EXPECT_EQ(doors, (std::vector<bool>{true, false, true}));
    // The two events differ: the door flag flips with each press, while the second event carries
    // true three times.
    EXPECT_EQ(moves, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(shown("/Canvas/Controls/Door"));
    EXPECT_TRUE(shown("/Canvas/Controls/SpeedUp"));
}

TEST_F(DriveTest, GearsAndBrakeLampsSwapTheirLooks) {
    play();
    controls().DriveGearPress(nullptr);
    EXPECT_FALSE(shown("/Canvas/Controls/GearDrive"));
    EXPECT_TRUE(shown("/Canvas/Controls/GearReverse"));
    // Pressing the active drive gear brings its plain button back and exchanges the plain reverse
    // button for the lit one.
    controls().DriveGearActivePress(nullptr);
    EXPECT_TRUE(shown("/Canvas/Controls/GearDrive"));
    EXPECT_FALSE(shown("/Canvas/Controls/GearDriveOn"));
    EXPECT_TRUE(shown("/Canvas/Controls/GearReverseOn"));
    EXPECT_FALSE(shown("/Canvas/Controls/GearReverse"));
    controls().BreakButtonPressed();
    EXPECT_TRUE(shown("/Canvas/Controls/BrakeLamps"));
    controls().BreakButtonReleased();
    EXPECT_FALSE(shown("/Canvas/Controls/BrakeLamps"));
    controls().backlights = nullptr;  // may be left empty
    controls().BreakButtonPressed();
    EXPECT_EQ(diagnosticsWith("backlights"), 0u);
    // The horn handlers scale whatever object they are handed, so the brake button can stand for
    // the horn: 0.8 while held and 1 after release.
    engine::Object& horn = at("/Canvas/Controls/Brake");
    controls().HornBtnClick(&horn);
    EXPECT_EQ(horn.transform().localScale, glm::vec3(0.8f));
    controls().HornBtnOff(&horn);
    EXPECT_EQ(horn.transform().localScale, glm::vec3(1.0f));
}

TEST_F(DriveTest, TheSunCastsNoShadowsOnlyWhenShadowsAreSavedOffAndTheQualityFollowsTheSetting) {
    struct Case {
        int saved;  // -1: missing, which reads 0
        bool shadows;
        int quality;
    };
    // Shadows and quality do not move together: 1 gives shadows at level 4, while 2 keeps the
    // shadows but stays at level 3, like the rows without shadows.
    for (const Case& c : {Case{-1, false, 3}, Case{0, false, 3}, Case{1, true, 4}, Case{2, true, 3}}) {
        SCOPED_TRACE(c.saved);
        engine::Prefs::open(nullptr);
        if (c.saved >= 0) engine::Prefs::setInt(keys::shadows, c.saved);
        // The level starts at the one not expected, so a start step that leaves it alone cannot
        // pass.
        engine::QualitySettings::setLevel(c.quality == 4 ? 3 : 4);  // as another run's settings dialog left it
        play();
        EXPECT_EQ(the<engine::Light>().shadows, c.shadows);
        EXPECT_EQ(engine::QualitySettings::level(), c.quality);
    }
}
