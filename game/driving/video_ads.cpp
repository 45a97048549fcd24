// The video-ad query: one installed answer for the whole run.
#include "game/driving/video_ads.h"

namespace videoads {

namespace {
std::function<bool()>& source() {
    static std::function<bool()> s;
    return s;
}
}  // namespace

bool isShowing() { return source() && source()(); }

void setShowingSource(std::function<bool()> s) { source() = std::move(s); }

}  // namespace videoads
