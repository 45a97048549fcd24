// Playing in a window: real time, from build index 0, with the user's saved keys, sound and every input device.
#pragma once
#include <filesystem>
#include <optional>

#include <glm/vec2.hpp>

namespace app {

struct PlayOptions {
    std::filesystem::path content;
    glm::ivec2 size{1280, 720};     ///< the window, pixels
    bool fullscreen = false;
    std::optional<double> seconds;  ///< quit after this many real seconds (checks and demos); else until closed
};

/// Plays until the window closes or the game quits; the exit code: 0 ok, 2 no display or unreadable content.
int play(const PlayOptions& options);

}  // namespace app
