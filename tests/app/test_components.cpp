// Test components of the app suite.
#include "test_components.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace apptest {

// Makes the fields reachable by name, so a script can write Gauge.dial.angle. Error messages list
// them in this order.
void Dial::describe(engine::StructBuilder<Dial>& s) {
    s.field("angle", &Dial::angle);
    s.field("needle", &Dial::needle);
}
BUSLINE_REGISTER_STRUCT(Dial)

void Gauge::describe(engine::TypeBuilder<Gauge>& t) {
    // The parser tests expect the field list to begin with count, level.
    t.field("count", &Gauge::count);
    t.field("level", &Gauge::level);
    t.field("lit", &Gauge::lit);
    t.field("label", &Gauge::label);
    t.field("offset", &Gauge::offset);
    t.field("next", &Gauge::next);
    t.field("panel", &Gauge::panel);
    t.field("marks", &Gauge::marks);
    t.field("dial", &Gauge::dial);
    t.field("pingAtFrame", &Gauge::pingAtFrame);
    t.field("rolls", &Gauge::rolls);
    t.field("growth", &Gauge::growth);
    t.field("chatter", &Gauge::chatter);
    // The operation list in error messages must begin with Bump, Add.
    t.op("Bump", &Gauge::Bump);
    t.op("Add", &Gauge::Add);
    t.op("SetLevel", &Gauge::SetLevel);
    t.op("SetLit", &Gauge::SetLit);
    t.op("Say", &Gauge::Say);
    t.op("Show", &Gauge::Show);
    t.op("Link", &Gauge::Link);
}
BUSLINE_REGISTER(Gauge)

void Gauge::start() {
    engine::Log::info("gauge " + label + " started");
    // The random number is drawn only when asked for, so other gauges leave the random sequence
    // untouched.
    if (rolls) engine::Log::info("roll " + std::to_string(engine::Random::range(0, 1000000)));
}

void Gauge::update() {
    if (engine::Input::keyDown("space")) spaceFrames.push_back(engine::Time::frameCount());
    // The ping has to stay ahead of the chatter loop: a script test counts on its exact line
    // number in the log.
    if (static_cast<int>(engine::Time::frameCount()) == pingAtFrame) engine::Log::info("ping");
    level += growth;
    for (int i = 0; i < chatter; ++i) engine::Log::info("chatter");
}

void Gauge::Bump() {
    ++count;
    // Called by a script between frames, this records the number of the frame that has just run.
    bumpFrames.push_back(engine::Time::frameCount());
}

void Idle::describe(engine::TypeBuilder<Idle>&) {}
BUSLINE_REGISTER(Idle)

}  // namespace apptest
