// `busline validate`: every scene of the build list (the level scenes written from their plans, so the plans are
// checked too), every problem on stderr.
#pragma once
#include <filesystem>

namespace app {

/// Checks the content; returns 0 when clean, 1 on any scene problem, 2 when the build list cannot be read.
int validate(const std::filesystem::path& content);

}  // namespace app
