// Playing in a window: real time, from build index 0, with the user's saved keys, sound and every input device.
#pragma once
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

namespace app {

namespace replay {
struct Replay;
}

struct PlayOptions {
    std::filesystem::path content;
    glm::ivec2 size{1280, 720};     ///< the window, pixels
    bool sizeGiven = false;         ///< the command line named the size; else the player's saved one opens
    bool fullscreen = false;        ///< the command line asked for full screen; else the saved window mode holds
    std::optional<double> seconds;  ///< quit after this many real seconds (checks and demos); else until closed
    /// An input script played in the window (as `busline run` plays it: 1/60 s of game time a frame); the game
    /// quits when it ends. Its screenshots go to the current folder; the player's (f9) to userScreenshotDir().
    std::optional<std::string> script;
    /// A replay watched in place of play (`busline replay FILE`); the game quits at its end.
    std::shared_ptr<const replay::Replay> replay;
};

/// Plays until the window closes or the game quits; each level played is kept in the replay folder (the last ten
/// runs). The exit code: 0 ok, 1 a script's check failed, a scene could not be loaded or saved keys were lost, 2 no
/// display, unreadable content or a bad script.
int play(const PlayOptions& options);

}  // namespace app
