// vehicleSelection: browsing shows every bus whether owned or not; only play refuses one that is not.
#include "game/menus/vehicle_selection.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/key_map.h"
#include "game/menus/menu_actions.h"
#include "game/shared/key_actions.h"
#include "game/shared/saved_keys.h"
#include "game/shared/sound_manager.h"

// Runs a showroom in which the player browses, buys and picks a bus. The shared state is
// vehiclecount: browse moves it, saves it and refreshes the lock overlay, price and stat bars,
// while BuyBtn acts on the bus it names. Ownership is a saved key per bus, with 1 for owned.
// SetLock turns that key into the overlay's active flag, and Play decides by that flag, so a
// change of bus or ownership must be followed by SetLock.
void vehicleSelection::describe(engine::TypeBuilder<vehicleSelection>& t) {
    t.field("vehiclelock", &vehicleSelection::vehiclelock, "lock overlay of a bus not owned");
    t.field("lockedDialoge", &vehicleSelection::lockedDialoge, "the bus-is-locked dialog");
    t.field("vehicle", &vehicleSelection::vehicle, "parent of the bus objects, in bus order");
    t.field("cashtext", &vehicleSelection::cashtext, "label of the saved cash");
    t.field("vehicleprice", &vehicleSelection::vehicleprice, "label of the shown bus's price");
    t.field("Buybtn", &vehicleSelection::Buybtn, "the buy button");
    t.field("vehiclecount", &vehicleSelection::vehiclecount, "number of the shown bus, from 0");
    t.field("vehicleprices", &vehicleSelection::vehicleprices, "price per bus", "cash");
    t.field("sound", &vehicleSelection::sound, "the sound board, for clicks");
    t.field("cashWaringDialoge", &vehicleSelection::cashWaringDialoge, "the not-enough-cash dialog");
    t.field("ConratulationDialoge", &vehicleSelection::ConratulationDialoge, "the purchase dialog");
    t.field("ConratulationDialoge_text", &vehicleSelection::ConratulationDialoge_text, "label of the purchase dialog");
    t.field("SpeedBar", &vehicleSelection::SpeedBar, "speed stat bar");
    t.field("engineBar", &vehicleSelection::engineBar, "engine stat bar");
    t.field("SteerBar", &vehicleSelection::SteerBar, "steering stat bar");
    t.field("Powerbar", &vehicleSelection::Powerbar, "power stat bar");
    t.field("SpeedBarValue", &vehicleSelection::SpeedBarValue, "speed bar fill per bus, 0..1");
    t.field("EngineBarValue", &vehicleSelection::EngineBarValue, "engine bar fill per bus, 0..1");
    t.field("SteerBarValue", &vehicleSelection::SteerBarValue, "steering bar fill per bus, 0..1");
    t.field("PowerBarValue", &vehicleSelection::PowerBarValue, "power bar fill per bus, 0..1");
    t.field("rewardedVideoBtn", &vehicleSelection::rewardedVideoBtn, "rewarded-video button, hidden at start");
    t.field("showroomCamera", &vehicleSelection::showroomCamera, "chase camera that glides to the shown bus");
    t.op("setcash", &vehicleSelection::setcash);
    t.op("SetLock", &vehicleSelection::SetLock);
    t.op("SetProperties", &vehicleSelection::SetProperties);
    t.op("resetBars", &vehicleSelection::resetBars);
    t.op("SpeedBarfill", &vehicleSelection::SpeedBarfill);
    t.op("EngineBarFill", &vehicleSelection::EngineBarFill);
    t.op("SteerBarFill", &vehicleSelection::SteerBarFill);
    t.op("PowerBarFill", &vehicleSelection::PowerBarFill);
    t.op("NextVehicle", &vehicleSelection::NextVehicle);
    t.op("PrevVehicle", &vehicleSelection::PrevVehicle);
    t.op("BuyBtn", &vehicleSelection::BuyBtn);
    t.op("Play", &vehicleSelection::Play);
    t.op("Locked", &vehicleSelection::Locked);
    t.op("lockedOKBtn", &vehicleSelection::lockedOKBtn);
    t.op("Back", &vehicleSelection::Back);
    t.op("CashWarningBack", &vehicleSelection::CashWarningBack);
    t.op("Congrats_Ok", &vehicleSelection::Congrats_Ok);
    t.op("ButtonReleased", &vehicleSelection::ButtonReleased);
}

// Checks the references first, then the data that must line up with the bus objects. The children
// of vehicle set the number of buses, and the other tables are measured against it.
void vehicleSelection::validate(engine::SceneCheck& check) const {
    menus::require(check, vehiclelock, "vehiclelock", "the lock overlay object");
    menus::require(check, lockedDialoge, "lockedDialoge", "the bus-is-locked dialog object");
    menus::require(check, vehicle, "vehicle", "the parent of the bus objects");
    menus::require(check, cashtext, "cashtext", "the cash label, a Text");
    menus::require(check, vehicleprice, "vehicleprice", "the price label, a Text");
    menus::require(check, Buybtn, "Buybtn", "the buy button object");
    menus::require(check, sound, "sound", "the sound board, a SoundManager");
    menus::require(check, cashWaringDialoge, "cashWaringDialoge", "the not-enough-cash dialog object");
    menus::require(check, ConratulationDialoge, "ConratulationDialoge", "the purchase dialog object");
    menus::require(check, ConratulationDialoge_text, "ConratulationDialoge_text",
                   "the purchase dialog's label, a Text");
    menus::require(check, SpeedBar, "SpeedBar", "the speed bar, an Image");
    menus::require(check, engineBar, "engineBar", "the engine bar, an Image");
    menus::require(check, SteerBar, "SteerBar", "the steering bar, an Image");
    menus::require(check, Powerbar, "Powerbar", "the power bar, an Image");
    menus::require(check, showroomCamera, "showroomCamera", "the showroom's ChaseCamera");
    // The checks below count and walk the children, so they cannot run without the parent; its
    // absence was reported above.
    if (!vehicle) return;
    const size_t buses = vehicle->childCount();
    if (buses == 0) check.problem("vehicle", vehicle->path() + " has no buses; expected one child per bus");
    // With 5 buses, a table of 4 or of 6 entries is reported. The exact match matters because a
    // bus number is used directly as the index into each table.
    auto sized = [&](size_t n, const char* field) {
        if (n != buses)
            check.problem(field, "holds " + std::to_string(n) + " entries; expected one per bus (" +
                                     std::to_string(buses) + " children of " + vehicle->path() + ")");
    };
    sized(vehicleprices.size(), "vehicleprices");
    sized(SpeedBarValue.size(), "SpeedBarValue");
    sized(EngineBarValue.size(), "EngineBarValue");
    sized(SteerBarValue.size(), "SteerBarValue");
    sized(PowerBarValue.size(), "PowerBarValue");
    for (size_t i = 0; i < buses; ++i) {
        // browse walks this same chain: the bus's first child is what the camera looks at, and
        // that child's first child is where it moves to.
        engine::Object* lookAt = vehicle->child(i)->child(0);
        if (!lookAt || !lookAt->child(0))
            check.problem("vehicle",
                          vehicle->child(i)->path() +
                              " needs a first child (the camera's look-at point) with a first child of its own "
                              "(the camera's move-to point)");
    }
}

// Shared lookup for the price and bar tables. It returns a pointer into the table itself, so the
// result holds only while that table is unchanged; null means the error was reported and the
// caller should stop.
template <class V>
const V* vehicleSelection::entry(const std::vector<V>& table, const char* field, int vehicleno) const {
    // Valid numbers run from 0 to size - 1: with 5 entries, 4 is found, while 5 and -1 are
    // reported. The sign is tested before the cast to an unsigned type.
    if (vehicleno >= 0 && static_cast<size_t>(vehicleno) < table.size()) return &table[static_cast<size_t>(vehicleno)];
    engine::sceneError(typeName(), field, object().path(),
                       "has no entry for bus " + std::to_string(vehicleno) + "; the step does nothing further");
    return nullptr;
}

// Puts the selection back to bus 0 on each visit and makes that bus owned, so there is one the
// player can use. The ownership key must be written before SetLock, which reads it to decide
// whether to show the overlay.
void vehicleSelection::awake() {
    engine::Prefs::setInt(keys::vehicle, 0);
    engine::Prefs::setInt(keys::vehicleLock(0), 1);
    setcash();
    SetLock();
    SetProperties(0);
    menus::setShown(*this, rewardedVideoBtn, "rewardedVideoBtn", false);
}

void vehicleSelection::update() {
    // Leaves at once, without the click and press look of Back.
    if (engine::ui::KeyMap::keyDown(actions::back)) menus::loadRelative(-1);
}

// Reads the saved cash anew, so it must be called after each change to that key, as BuyBtn does.
void vehicleSelection::setcash() {
    // The cast lets a void method report the empty field and leave in one statement.
    if (!cashtext) return (void)missing("cashtext");
    cashtext->setText(std::to_string(engine::Prefs::getInt(keys::cash)));
}

// Derives the buy button and the overlay from the saved key of the bus in vehiclecount. Call it
// after changing either one, or Play will decide by an outdated overlay.
void vehicleSelection::SetLock() {
    const bool owned = engine::Prefs::getInt(keys::vehicleLock(vehiclecount)) == 1;
    menus::setShown(*this, Buybtn, "Buybtn", !owned);
    menus::setShown(*this, vehiclelock, "vehiclelock", !owned);
    // The price label is written only for a bus still for sale; for an owned one its old text
    // stays.
    if (owned) return;
    const int* price = entry(vehicleprices, "vehicleprices", vehiclecount);
    if (!price) return;
    if (!vehicleprice) return (void)missing("vehicleprice");
    vehicleprice->setText(std::to_string(*price));
}

// Restarts the four stat bars for one bus. The order counts: old fills are stopped, the bars are
// emptied, and then the new fills begin.
void vehicleSelection::SetProperties(int vehicleno) {
    // Without this, fills still running for the previous bus would go on raising the same bars. It
    // ends all routines of this component, so a routine added later would be cut off here too.
    stopAllRoutines();
    resetBars();
    SpeedBarfill(vehicleno);
    EngineBarFill(vehicleno);
    SteerBarFill(vehicleno);
    PowerBarFill(vehicleno);
}

void vehicleSelection::resetBars() {
    // Pairs each handle with its field name so that an empty one is reported by name and the
    // remaining bars are still reset.
    for (auto [bar, field] : {std::pair{&SpeedBar, "SpeedBar"}, std::pair{&engineBar, "engineBar"},
                              std::pair{&SteerBar, "SteerBar"}, std::pair{&Powerbar, "Powerbar"}}) {
        if (*bar)
            (*bar)->setFillAmount(0);
        else
            missing(field);
    }
}

// This and the next three methods each start one fill, differing only in bar and table. They
// neither stop an earlier fill nor empty the bar; SetProperties does both first.
void vehicleSelection::SpeedBarfill(int n) {
    startRoutine(barFill(SpeedBar, "SpeedBarValue", &vehicleSelection::SpeedBarValue, n));
}
void vehicleSelection::EngineBarFill(int n) {
    startRoutine(barFill(engineBar, "EngineBarValue", &vehicleSelection::EngineBarValue, n));
}
void vehicleSelection::SteerBarFill(int n) {
    startRoutine(barFill(SteerBar, "SteerBarValue", &vehicleSelection::SteerBarValue, n));
}
void vehicleSelection::PowerBarFill(int n) {
    startRoutine(barFill(Powerbar, "PowerBarValue", &vehicleSelection::PowerBarValue, n));
}

// Raises one bar in steps of 0.02 from its current fill. The table comes as a pointer to member,
// so one routine serves all four bars, and a bus without an entry ends it before the bar is
// touched.
engine::Routine vehicleSelection::barFill(engine::Handle<engine::ui::Image> bar, const char* field,
                                          const std::vector<float> vehicleSelection::*values, int vehicleno) {
    const float* entryValue = entry(this->*values, field, vehicleno);
    if (!entryValue) co_return;
    const float value = *entryValue;  // a copy: the table may be replaced while the bar fills
    // Runs until the fill is above the value, so the bar ends up to about one step past it: for
    // 0.05 it goes 0.02, 0.04, 0.06 and stops.
    while (bar && bar->fillAmount() <= value) {
        // Suspends on each pass, so the bar grows over time instead of jumping to its end within
        // one call.
        co_await engine::seconds(0);
        // The bar may have gone during the suspension, so it is tested again before use.
        if (!bar) break;
        bar->setFillAmount(bar->fillAmount() + 0.02f);
    }
}

// Common path of the next and previous buttons. It settles the new number first, because the
// camera, the saved key, the lock and the bars all depend on it.
void vehicleSelection::browse(int step) {
    if (!vehicle) return (void)missing("vehicle");
    const int count = static_cast<int>(vehicle->childCount());
    if (count == 0) return;  // reported by the scene check
    vehiclecount += step;
    // Wraps at both ends. With 5 buses, 4 + 1 gives 5 and becomes 0, while 0 - 1 gives -1 and
    // becomes 4. A larger step would also land on an end, not wrap by the remainder.
    if (vehiclecount > count - 1) vehiclecount = 0;
    if (vehiclecount < 0) vehiclecount = count - 1;
    if (engine::Object* bus = vehicle->child(static_cast<size_t>(vehiclecount))) {
        // The bus left behind is not hidden here; the view changes by giving the camera new
        // targets.
        bus->setActive(true);
        engine::Object* lookAt = bus->child(0);
        // A missing camera is reported but does not stop the method, so the selection below still
        // changes.
        if (!showroomCamera)
            missing("showroomCamera");
        else if (lookAt) {
            showroomCamera->lookAtTarget = lookAt;
            showroomCamera->moveToTarget = lookAt->child(0);
        }
    }
    // Saved for a locked bus as well; the overlay test in Play is what keeps that choice from
    // being taken further.
    engine::Prefs::setInt(keys::vehicle, vehiclecount);
    SetLock();
    SetProperties(vehiclecount);
}

void vehicleSelection::NextVehicle(engine::Object* button) {
    menus::click(*this, sound);
    menus::pressLook(button);
    browse(+1);
}

void vehicleSelection::PrevVehicle(engine::Object* button) {
    menus::click(*this, sound);
    menus::pressLook(button);
    browse(-1);
}

// Buys the shown bus if the saved cash covers its price. The button argument is unused, so no
// press look is applied.
void vehicleSelection::BuyBtn(engine::Object*) {
    menus::click(*this, sound);
    const int* price = entry(vehicleprices, "vehicleprices", vehiclecount);
    // Without a price nothing is charged and nothing is unlocked.
    if (!price) return;
    const int cash = engine::Prefs::getInt(keys::cash);
    // Cash equal to the price is enough: 500 for a bus at 500 passes and leaves 0.
    if (cash < *price) {
        menus::setShown(*this, cashWaringDialoge, "cashWaringDialoge", true);
        return;
    }
    // Both keys are written before setcash and SetLock, because those two read them back to
    // refresh the screen.
    engine::Prefs::setInt(keys::cash, cash - *price);
    engine::Prefs::setInt(keys::vehicleLock(vehiclecount), 1);
    setcash();
    SetLock();
    menus::setShown(*this, ConratulationDialoge, "ConratulationDialoge", true);
    // The purchase is complete by this point, so a missing label costs only the message.
    if (!ConratulationDialoge_text) return (void)missing("ConratulationDialoge_text");
    ConratulationDialoge_text->setText("Congratulation! you unlocked Train succesfully.");
}

void vehicleSelection::Play(engine::Object* button) {
    menus::click(*this, sound);
    menus::pressLook(button);
    engine::Log::info("vehicle no : " + std::to_string(engine::Prefs::getInt(keys::vehicle)));
    // Decides by the overlay's own active flag and not by the saved key, which works because
    // SetLock runs after each change of bus and each purchase.
    if (menus::shown(*this, vehiclelock, "vehiclelock"))
        Locked();
    else
        menus::loadRelative(1);
}

// Plays no click, since Play has already played one; it is also registered, so a binding can open
// the dialog directly.
void vehicleSelection::Locked() { menus::setShown(*this, lockedDialoge, "lockedDialoge", true); }

void vehicleSelection::lockedOKBtn(engine::Object*) {
    menus::click(*this, sound);
    menus::setShown(*this, lockedDialoge, "lockedDialoge", false);
}

// Moves one build index back and leaves the saved bus choice as browse last wrote it.
void vehicleSelection::Back(engine::Object* button) {
    menus::click(*this, sound);
    menus::pressLook(button);
    menus::loadRelative(-1);
}

// Only closes the warning; the refused purchase changed neither cash nor ownership.
void vehicleSelection::CashWarningBack() {
    menus::click(*this, sound);
    menus::setShown(*this, cashWaringDialoge, "cashWaringDialoge", false);
}

// Only closes the dialog, as BuyBtn stored the purchase before showing it.
void vehicleSelection::Congrats_Ok() {
    menus::click(*this, sound);
    menus::setShown(*this, ConratulationDialoge, "ConratulationDialoge", false);
}

// Counterpart to the press look of the browse, Play and Back buttons; without a binding to it they
// would stay shrunk.
void vehicleSelection::ButtonReleased(engine::Object* button) { menus::releaseLook(button); }

BUSLINE_REGISTER(vehicleSelection)
