// TakeScreenshot: the f9 key saves a capture of the last rendered frame as "screenshot" + number + ".png" in the
// screenshot folder (engine::render::screenshotFolder: the current folder unless the window game names the
// player's own), the first number not taken yet. Within a run the numbers only grow; a new run starts again at 1
// and skips the names already there.
#pragma once
#include <string>

#include "engine/core/component.h"

class TakeScreenshot : public engine::Component {
    BUSLINE_COMPONENT(TakeScreenshot)
public:
    int screenshotCount = 0;  ///< code: the number of the latest screenshot name

    void update() override;

    /// Takes the next free name and captures the screen to it; false (reported) when nothing was written.
    bool Capture();

    /// "screenshot" + number + ".png", a plain file name in the screenshot folder.
    static std::string fileName(int number);
    /// Whether a name is one this component may write: "screenshot", digits, ".png", nothing else.
    static bool isScreenshotName(const std::string& name);
};
