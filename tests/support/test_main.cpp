// Test entry: the engine's log stays recorded but quiet, so test output shows only failures; SDL and OpenAL get
// their headless drivers (drawing offscreen, a silent null output), also for the executables the tests start.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    testing::InitGoogleTest(&argc, argv);
    engine::Log::setEcho(false);
    return RUN_ALL_TESTS();
}
