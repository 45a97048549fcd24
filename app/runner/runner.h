// The headless runner: opens the content and the saved keys, loads the first scene and drives the frame loop
// with a fixed frame time, running the input script between frames.
#pragma once
#include "app/runner/run_options.h"

namespace app {

/// Runs the game headless; returns the exit code: 0 ok, 1 a check failed or a scene could not be loaded,
/// 2 bad usage or unreadable input (script, content, saved-key store). Every problem is reported on stderr.
int runHeadless(const RunOptions& options);

}  // namespace app
