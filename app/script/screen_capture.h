// How the script's `screenshot` reaches the renderer: the rendering back end installs a capture function;
// until one is installed there is no frame to capture.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace app {

/// Writes the last rendered frame as a PNG file; returns an empty text on success, else what went wrong.
using ScreenCapture = std::function<std::string(const std::filesystem::path& file)>;

/// Installs (or, with an empty function, removes) the capture of the running back end.
void setScreenCapture(ScreenCapture capture);
const ScreenCapture& screenCapture();

}  // namespace app
