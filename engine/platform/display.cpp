// The window's mode requests.
#include "engine/platform/display.h"

#include "engine/runtime/runtime.h"

namespace engine {

namespace {
// Passes each mode request straight to the one stored handler, which is built on first use; while
// none is set, a request is dropped and returns false.
Display::Handler& handler() {
    static Display::Handler h;
    return h;
}
}  // namespace

void Display::setHandler(Handler h) { handler() = std::move(h); }

bool Display::request(const DisplayMode& mode) {
    if (!handler()) return false;
    handler()(mode);
    return true;
}

void Display::reset() { handler() = nullptr; }

BUSLINE_JOIN_RUNTIME(Service::FrameSystems, &Display::reset, nullptr)

}  // namespace engine
