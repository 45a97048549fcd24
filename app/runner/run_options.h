// What a headless run is told by the command line.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"

namespace app {

namespace replay {
struct Replay;
}

/// Length of a run without a script and without --seconds or --frames.
constexpr double kDefaultRunSeconds = 10.0;
/// Longest frame time a run takes (--dt), real seconds.
constexpr double kLongestFrameTime = 1.0;

struct RunOptions {
    std::filesystem::path content;     ///< content root (build.json and the scenes)
    std::optional<std::string> scene;  ///< first scene by name; else `index`
    int index = 0;
    std::optional<std::string> script;  ///< script file, "-" for stdin
    std::optional<double> seconds;      ///< how long; with neither, until the script ends
    std::optional<uint64_t> frames;
    double dt = 1.0 / 60.0;  ///< real seconds per frame, above 0 and at most kLongestFrameTime
    uint64_t seed = 1;
    enum class Store { User, File, Memory };
    Store prefs = Store::User;
    std::filesystem::path prefsFile;                                  ///< Store::File
    std::vector<std::pair<std::string, engine::PrefValue>> setPrefs;  ///< written before the first scene loads
    bool dumpPrefs = false;
    std::filesystem::path screenshotDir = ".";
    bool draw = false;               ///< draw offscreen so that `screenshot` has frames (--screenshot-dir)
    int width = 1280, height = 720;  ///< the offscreen picture, pixels
    bool audio = false;              ///< mix through OpenAL (silent without an output device)
    std::filesystem::path record;    ///< each level's replay goes to this file, later levels beside it (empty: none)
    std::shared_ptr<const replay::Replay> replay;  ///< played from its start in place of the first scene
    bool check = false;                            ///< compare the replay's run with its recording as it plays
    std::optional<uint64_t> timeFrames;            ///< time the frames after this many warm-up frames (--time-frames)
};

}  // namespace app
