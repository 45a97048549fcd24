// Run events: order of handlers, and changing the handler list while the event is being raised.
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Checks which handlers a raise reaches, in what order, and what happens when the list changes
// while it runs. The fixture holds one event and a list of strings; handlers append their owner's
// label with + for true and - for false, so one comparison shows who ran and with which argument.
class EventListener : public Component {
    BUSLINE_COMPONENT(EventListener)
public:
    std::string label;
};
void EventListener::describe(TypeBuilder<EventListener>&) {}
BUSLINE_REGISTER(EventListener)

struct RunEventTest : testsupport::EngineTest {
    RunEvent<bool> door;
    std::vector<std::string> calls;
    EventListener& listener(const std::string& label) {
        auto& l = scene().createObject(label).addComponent<EventListener>();
        l.label = label;
        return l;
    }
    /// A handler that records its owner's label and the argument.
    void record(EventListener& l) {
        door.add(l, [this, &l](bool open) { calls.push_back(l.label + (open ? "+" : "-")); });
    }
};

}  // namespace

TEST_F(RunEventTest, HandlersRunInTheOrderTheyWereAddedAndRemoveTakesOnlyTheOwnersHandlers) {
    door.raise(true);  // nobody listens: nothing happens
    EventListener& a = listener("a");
    EventListener& b = listener("b");
    record(a);
    record(b);
    record(a);
    door.raise(true);
    // Takes both of a's handlers at once, so the next raise adds just "b-".
    door.remove(a);
    door.raise(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a+", "b+", "a+", "b-"}));
    EXPECT_EQ(door.handlerCount(), 1u);
}

TEST_F(RunEventTest, AHandlerRemovedDuringARaiseIsSkippedAtOnceAndOneAddedWaitsForTheNextRaise) {
    struct Case {
        const char* what;
        std::vector<std::string> firstRaise, secondRaise;
    };
    // Each case's first handler (owner a) changes the list; b and c are the others.
    const Case cases[] = {
        {"removes a later handler", {"a+"}, {"a+"}},
        {"removes itself", {"a+", "b+"}, {"b+"}},
        {"adds a handler", {"a+", "b+"}, {"a+", "b+", "c+"}},
        {"removes and adds back the later one", {"a+"}, {"a+", "b+"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Runtime::reset();
        // The event and the call list belong to the fixture and outlive the reset, so each case
        // clears them itself.
        door.clear();
        calls.clear();
        EventListener& a = listener("a");
        EventListener& b = listener("b");
        EventListener& c = listener("c");
        std::string what = k.what;
        bool changed = false;
        door.add(a, [&, what](bool open) {
            calls.push_back(std::string("a") + (open ? "+" : "-"));
            // The list changes in the first raise alone; otherwise "adds a handler" would add c
            // again in the second.
            if (changed) return;
            changed = true;
            if (what == "removes a later handler") door.remove(b);
            if (what == "removes itself") door.remove(a);
            if (what == "adds a handler") record(c);
            if (what == "removes and adds back the later one") {
                // The running raise skips the removed handler and does not reach its replacement,
                // so b is first heard in the second raise.
                door.remove(b);
                record(b);
            }
        });
        record(b);
        door.raise(true);
        EXPECT_EQ(calls, k.firstRaise);
        calls.clear();
        door.raise(true);
        EXPECT_EQ(calls, k.secondRaise);
    }
}

TEST_F(RunEventTest, ARaiseFromInsideAHandlerAndAHandlerOfADestroyedOwnerAreSafe) {
    EventListener& a = listener("a");
    EventListener& gone = listener("gone");
    int depth = 0;
    door.add(a, [&](bool open) {
        calls.push_back(std::string("a") + (open ? "+" : "-"));
        // The nested raise logs "a-" right after "a+"; open is false in it, so it raises nothing
        // further.
        if (open && depth++ == 0) door.raise(false);  // the door closes itself from inside the open handler
    });
    // This handler keeps a plain reference to its owner, so calling it after the destroy would
    // read a dead component.
    record(gone);
    scene().destroy(gone.object());
    frames(1);  // the owner is gone without removing its handler
    door.raise(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a+", "a-"}));
    EXPECT_EQ(door.handlerCount(), 1u);
}
