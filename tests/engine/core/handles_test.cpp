// Weak handles to destroyed components, and the scene error a missing designer reference gives.
#include <gtest/gtest.h>

#include "engine/core/reflection.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class Lamp : public Component {
    BUSLINE_COMPONENT(Lamp)
public:
    int switched = 0;
};
void Lamp::describe(TypeBuilder<Lamp>&) {}
BUSLINE_REGISTER(Lamp)

/// Switches its lamp every frame, as long as the lamp is there.
class Switcher : public Component {
    BUSLINE_COMPONENT(Switcher)
public:
    Handle<Lamp> lamp;
    void update() override {
        if (!lamp) {
            missing("lamp");
            return;
        }
        ++lamp->switched;
    }
};
void Switcher::describe(TypeBuilder<Switcher>& t) { t.field("lamp", &Switcher::lamp, "the lamp it switches"); }
BUSLINE_REGISTER(Switcher)

struct HandlesTest : testsupport::EngineTest {
    static constexpr const char* kError = "scene error: /Signal Switcher.lamp: the reference is empty";

    /// A switcher whose lamp is destroyed after two frames; returns the handle it held.
    Handle<Lamp> switcherLosesItsLamp() {
        Object& lampObject = scene().createObject("Lamp");
        auto& lamp = lampObject.addComponent<Lamp>();
        auto& sw = scene().createObject("Signal").addComponent<Switcher>();
        sw.lamp = &lamp;
        frames(2);
        EXPECT_EQ(lamp.switched, 2);
        scene().destroy(lampObject);
        frames(1);
        return sw.lamp;
    }
};

}  // namespace

TEST_F(HandlesTest, AHandleToADestroyedComponentReadsEmptyEvenWhenItsSlotIsReused) {
    Handle<Lamp> h = switcherLosesItsLamp();
    EXPECT_FALSE(h);
    EXPECT_EQ(h.get(), nullptr);
    // New components take the freed slots; the old handle must not see them.
    std::vector<Lamp*> fresh;
    for (int i = 0; i < 20; ++i) fresh.push_back(&scene().createObject(std::to_string(i)).addComponent<Lamp>());
    EXPECT_FALSE(h);
    for (Lamp* l : fresh) EXPECT_EQ(Handle<Lamp>(l).get(), l);
}

TEST_F(HandlesTest, UsingAnEmptyReferenceLogsOneSceneErrorWithComponentFieldAndPathAndDoesNothing) {
    switcherLosesItsLamp();
    frames(30);
    EXPECT_EQ(diagnosticsWith(kError), 1u) << "once per place, however many frames";
    EXPECT_TRUE(Log::lines().empty()) << "scene errors stay off the game's log";
}

TEST_F(HandlesTest, AFreshRunReportsTheSameMissingReferenceAgain) {
    switcherLosesItsLamp();
    frames(1);
    ASSERT_EQ(diagnosticsWith(kError), 1u);
    Runtime::reset();
    switcherLosesItsLamp();
    frames(1);
    EXPECT_EQ(diagnosticsWith(kError), 1u);
}
