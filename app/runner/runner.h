// The headless runner: opens the content and the saved keys, loads the first scene and drives the frame loop
// with a fixed frame time, running the input script (and any other driver, such as the autoplay bot) between
// frames.
#pragma once
#include <vector>

#include "app/runner/frame_driver.h"
#include "app/runner/run_options.h"

namespace app {

/// Runs the game headless with the options' input script and then `drivers` acting between frames; without
/// --seconds or --frames it lasts until every driver has finished. Returns the exit code: 0 ok, 1 a check or a
/// driver failed, a scene could not be loaded or saved keys could not be written, 2 bad usage or unreadable
/// input (script, content, saved-key store). Every problem is reported on stderr.
int runHeadless(const RunOptions& options, const std::vector<FrameDriver*>& drivers = {});

}  // namespace app
