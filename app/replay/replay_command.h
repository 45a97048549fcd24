// `busline replay FILE`: plays a recorded level in the window, or headless (--headless, --check); --check
// compares the run with its recording and exits 1 at the first frame that differs.
#pragma once
#include <filesystem>

#include "app/play/play.h"
#include "app/runner/run_options.h"

namespace app::replay {

struct ReplayCommand {
    std::filesystem::path file;
    bool check = false;
    bool headless = false;
    bool sizeGiven = false;  ///< --size was given; else the recording's screen size
};

/// Reads the file and refuses one this build cannot play (format, game version, content), with the reason on
/// stderr (exit 2); then plays it: headless with the options of `run`, or in the window. Exit 0 when it played
/// (and, with --check, matched), 1 when a check found a difference.
int runReplay(const ReplayCommand& command, RunOptions run, PlayOptions window);

}  // namespace app::replay
