// The installed screen capture.
#include "app/script/screen_capture.h"

namespace app {

namespace {
ScreenCapture& installed() {
    static ScreenCapture c;
    return c;
}
}  // namespace

void setScreenCapture(ScreenCapture capture) { installed() = std::move(capture); }
const ScreenCapture& screenCapture() { return installed(); }

}  // namespace app
