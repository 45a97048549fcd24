// Test entry: the engine's log stays recorded but quiet, so test output shows only failures.
#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::Log::setEcho(false);
    return RUN_ALL_TESTS();
}
