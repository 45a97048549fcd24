// The bus showroom: bus 0 shown and owned on every visit, browsing that wraps and points the chase camera,
// stat bars that rise 0.02 a frame past their values, buying with the saved cash, and play for owned buses.
#include "game/menus/vehicle_selection.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/game/menus/menu_scene.h"

namespace {

using namespace testing_menus;

// Browses, buys and plays buses in a showroom of three and checks the screen's vehiclecount, the
// saved keys and the visible objects against each other. open() builds the objects, fills the
// tables that are indexed by bus and adopts the scene; it runs no frame, so a test sees the state
// just as the creation steps left it. Keys a visit should start from are therefore set before
// open(). The selected bus is saved under keys::vehicle and ownership under vehicleLock(i), where
// 1 means owned.
struct VehicleSelectionTest : MenuTest {
    vehicleSelection* screen = nullptr;
    engine::Object* buses = nullptr;
    engine::Object* lock = nullptr;
    engine::Object* buy = nullptr;
    engine::Object* lockedDialog = nullptr;
    engine::Object* cashWarning = nullptr;
    engine::Object* congrats = nullptr;
    engine::ui::Text* cash = nullptr;
    engine::ui::Text* price = nullptr;
    engine::ui::Text* congratsText = nullptr;
    engine::ui::Image* bars[4] = {};
    splines::ChaseCamera* camera = nullptr;
    engine::Object* button = nullptr;

    engine::ui::Text& label(const std::string& name) { return object(name).addComponent<engine::ui::Text>(); }

    /// Three buses priced 0, 5000 and 12000, with the given speed bar values.
    void open(std::vector<float> speeds = {0.5f, 0.7f, 0.9f}) {
        soundBoard();
        buses = &object("Vehicles");
        for (const char* name : {"CityBus", "Coach", "DesertBus"}) {
            // Comparing with a std::string compares the text, not the pointers. Only CityBus
            // starts active.
            engine::Object& bus = object(name, buses, name == std::string("CityBus"));
            // The camera takes its look-at point from a bus's first child and its move-to point
            // from that child's first child, so the nesting matters.
            engine::Object& lookAt = object("LookAt", &bus);
            object("MoveTo", &lookAt);
        }
        // Lock and Buy start active, so that the checks of a fresh visit prove the screen hides
        // them for an owned bus.
        lock = &object("Lock");
        buy = &object("Buy");
        lockedDialog = &object("LockedDialog", nullptr, false);
        cashWarning = &object("CashWarning", nullptr, false);
        congrats = &object("Congrats", nullptr, false);
        congratsText = &label("CongratsText");
        cash = &label("Cash");
        price = &label("Price");
        // Starting at 0.7 makes a later fill of 0 proof that the screen restarted the bars.
        for (int i = 0; i < 4; ++i) bars[i] = &bar("Bar" + std::to_string(i), 0.7f);
        camera = &object("Camera").addComponent<splines::ChaseCamera>();
        button = &object("Button");
        screen = &object("VehicleSelection").addComponent<vehicleSelection>();
        screen->vehiclelock = lock;
        screen->lockedDialoge = lockedDialog;
        screen->vehicle = buses;
        screen->cashtext = cash;
        screen->vehicleprice = price;
        screen->Buybtn = buy;
        screen->vehicleprices = {0, 5000, 12000};
        screen->sound = board;
        screen->cashWaringDialoge = cashWarning;
        screen->ConratulationDialoge = congrats;
        screen->ConratulationDialoge_text = congratsText;
        screen->SpeedBar = bars[0];
        screen->engineBar = bars[1];
        screen->SteerBar = bars[2];
        screen->Powerbar = bars[3];
        screen->SpeedBarValue = std::move(speeds);
        screen->EngineBarValue = {0.0f, 0.3f, 0.6f};
        screen->SteerBarValue = {1.0f, 0.5f, 0.5f};
        screen->PowerBarValue = {0.25f, 0.5f, 0.75f};
        screen->rewardedVideoBtn = &object("RewardedVideo");
        screen->showroomCamera = camera;
        go(CarSelect);
        device->clear();
    }
};

TEST_F(VehicleSelectionTest, AFreshVisitShowsBusZeroOwnedWithNoBuyButtonAndTheCash) {
    // A choice left by an earlier visit, which opening the screen has to overwrite with 0.
    engine::Prefs::setInt(keys::vehicle, 2);
    open();
    EXPECT_EQ(engine::Prefs::getInt(keys::vehicle), 0);
    EXPECT_EQ(engine::Prefs::getInt(keys::vehicleLock(0)), 1);
    EXPECT_EQ(screen->vehiclecount, 0);
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_FALSE(buy->activeSelf());
    EXPECT_EQ(cash->text, "0");
    EXPECT_EQ(price->text, "");
    EXPECT_FALSE(screen->rewardedVideoBtn->activeSelf());
    for (auto* b : bars) EXPECT_EQ(b->fillAmount(), 0.0f);  // restarted from 0
}

TEST_F(VehicleSelectionTest, BrowsingWrapsPointsTheCameraAndShowsLockAndPrice) {
    open();
    struct Step {
        const char* op;
        int bus;
        bool locked;
        const char* price;
    };
    // Going back from bus 0 wraps to 2 and going on from 2 wraps to 0. In the second step the
    // label still reads 12000, since showing the owned bus 0 writes no price.
    const Step steps[] = {{"PrevVehicle", 2, true, "12000"},
                          {"NextVehicle", 0, false, "12000"},
                          {"NextVehicle", 1, true, "5000"},
                          {"NextVehicle", 2, true, "12000"},
                          {"NextVehicle", 0, false, "12000"}};
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(n) + " " + s.op);
        call(*screen, s.op, engine::ObjectRef(button));
        EXPECT_EQ(clicks(), ++n);
        EXPECT_EQ(button->transform().localScale, glm::vec3(0.8f));
        EXPECT_EQ(screen->vehiclecount, s.bus);
        EXPECT_EQ(engine::Prefs::getInt(keys::vehicle), s.bus);
        engine::Object* bus = buses->child(static_cast<size_t>(s.bus));
        EXPECT_TRUE(bus->activeSelf());
        EXPECT_EQ(camera->lookAtTarget.get(), bus->child(0));
        EXPECT_EQ(camera->moveToTarget.get(), bus->child(0)->child(0));
        EXPECT_EQ(lock->activeSelf(), s.locked);
        EXPECT_EQ(buy->activeSelf(), s.locked);
        EXPECT_EQ(price->text, s.price);  // the label keeps the last price while an owned bus is shown
    }
    EXPECT_TRUE(buses->child(1)->activeSelf());  // a bus once shown stays active
}

TEST_F(VehicleSelectionTest, StatBarsRiseTwoHundredthsAFrameAndStopJustPastTheirValues) {
    open({0.0f, 0.51f, 1.0f});
    // 120 steps of 0.02 could fill a bar twice over, so a bar short of full has stopped by itself.
    frames(120);
    // Bus 0: speed 0, engine 0, steering 1 (keeps running at a full bar), power 0.25.
    EXPECT_FLOAT_EQ(bars[0]->fillAmount(), 0.02f);
    // A value of 0 still gives one step: the fill rises while it is not above the value, so it
    // stops at 0.02.
    EXPECT_FLOAT_EQ(bars[1]->fillAmount(), 0.02f);
    EXPECT_EQ(bars[2]->fillAmount(), 1.0f);
    // From 0.24 the bar steps once more to 0.26, the first fill above 0.25. The bounds leave room
    // for the rounding of repeated sums.
    EXPECT_GT(bars[3]->fillAmount(), 0.25f);
    EXPECT_LE(bars[3]->fillAmount(), 0.27f + 1e-5f);

    screen->NextVehicle(button);  // restart for bus 1 mid-way, then again for bus 2
    frames(5);
    EXPECT_NEAR(bars[0]->fillAmount(), 0.1f, 1e-5f);
    screen->NextVehicle(button);
    EXPECT_EQ(bars[0]->fillAmount(), 0.0f);
    frames(1);
    // One step only: a fill begun for bus 1 and still running could add a second.
    EXPECT_NEAR(bars[0]->fillAmount(), 0.02f, 1e-5f);
    frames(120);
    EXPECT_EQ(bars[0]->fillAmount(), 1.0f);
    EXPECT_GT(bars[3]->fillAmount(), 0.75f);
    EXPECT_LE(bars[3]->fillAmount(), 0.77f + 1e-5f);
}

TEST_F(VehicleSelectionTest, BuyingNeedsTheWholePrice) {
    struct Case {
        int cash;
        bool bought;
        const char* cashLeft;
    };
    // One short of the price, the exact price and more than it; bus 1 costs 5000, so 7500 leaves
    // 2500.
    for (const Case& c : {Case{4999, false, "4999"}, Case{5000, true, "0"}, Case{7500, true, "2500"}}) {
        SCOPED_TRACE(c.cash);
        SetUp();
        engine::Prefs::setInt(keys::cash, c.cash);
        open();
        screen->NextVehicle(button);
        // Drops the click of the browsing, so the count below is the purchase's alone.
        device->clear();
        screen->BuyBtn(button);
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(engine::Prefs::getInt(keys::cash), c.bought ? c.cash - 5000 : c.cash);
        EXPECT_EQ(engine::Prefs::getInt(keys::vehicleLock(1)), c.bought ? 1 : 0);
        EXPECT_EQ(cash->text, c.cashLeft);
        EXPECT_EQ(cashWarning->activeSelf(), !c.bought);
        EXPECT_EQ(congrats->activeSelf(), c.bought);
        EXPECT_EQ(lock->activeSelf(), !c.bought);
        EXPECT_EQ(buy->activeSelf(), !c.bought);
        EXPECT_EQ(congratsText->text, c.bought ? "Congratulation! you unlocked Train succesfully." : "");
        // Both run in each case, so one of them closes a dialog that was not open.
        screen->CashWarningBack();
        screen->Congrats_Ok();
        EXPECT_FALSE(cashWarning->activeSelf());
        EXPECT_FALSE(congrats->activeSelf());
    }
}

TEST_F(VehicleSelectionTest, ABoughtBusStaysOwnedOnTheNextVisitWhichStartsAtBusZero) {
    engine::Prefs::setInt(keys::cash, 20000);
    open();
    // Wraps to bus 2, whose price of 12000 leaves 8000 of the 20000.
    screen->PrevVehicle(button);
    screen->BuyBtn(button);
    frames(1);
    engine::SceneManager::unloadAll();  // leave the screen; the saved keys stay
    // go() moved the last scene away, and object() needs a new one to build into. SetUp() is not
    // used, as the saved keys have to carry over to this second visit.
    building = std::make_unique<engine::Scene>("screen");
    open();
    EXPECT_EQ(screen->vehiclecount, 0);
    EXPECT_EQ(engine::Prefs::getInt(keys::vehicle), 0);
    EXPECT_EQ(cash->text, "8000");
    screen->PrevVehicle(button);
    EXPECT_FALSE(lock->activeSelf());
}

TEST_F(VehicleSelectionTest, PlayTakesAnOwnedBusOnAndRefusesOneNotOwned) {
    open();
    screen->NextVehicle(button);
    screen->Play(button);
    EXPECT_TRUE(lockedDialog->activeSelf());
    // Play logs the bus even when it refuses it.
    EXPECT_EQ(engine::Log::lines().back(), "vehicle no : 1");
    frames(2);
    EXPECT_EQ(activeScene(), "screen");
    screen->lockedOKBtn(button);
    EXPECT_FALSE(lockedDialog->activeSelf());

    // Ownership is read from the saved key, so setting it stands in for a purchase.
    engine::Prefs::setInt(keys::vehicleLock(2), 1);
    screen->NextVehicle(button);
    screen->Play(button);
    EXPECT_EQ(engine::Log::lines().back(), "vehicle no : 2");
    frames(1);
    EXPECT_EQ(activeScene(), "Level_Menu");
    EXPECT_EQ(engine::Prefs::getInt(keys::vehicle), 2);
}

TEST_F(VehicleSelectionTest, BackAndEscapeGoOneSceneBack) {
    for (bool useEscape : {false, true}) {
        SCOPED_TRACE(useEscape ? "Escape" : "back button");
        SetUp();
        open();
        // escape() runs its own frames, while the back button needs one for the scene to change.
        if (useEscape)
            escape();
        else
            screen->Back(button), frames(1);
        EXPECT_EQ(activeScene(), "ModeSelection");
    }
}

TEST_F(VehicleSelectionTest, ATableShorterThanTheBusListIsReportedAndNothingBreaks) {
    open();
    // Cut after open(), so bus 0 was set up from full tables and bus 1 now lies past the end of
    // these two.
    screen->vehicleprices = {0};
    screen->PowerBarValue = {0.5f};
    screen->NextVehicle(button);
    screen->BuyBtn(button);
    frames(3);
    EXPECT_TRUE(diagnosed("vehicleSelection.vehicleprices: has no entry for bus 1"));
    EXPECT_TRUE(diagnosed("vehicleSelection.PowerBarValue: has no entry for bus 1"));
    // Without a price the purchase does not go through.
    EXPECT_EQ(engine::Prefs::getInt(keys::vehicleLock(1)), 0);
}

}  // namespace
