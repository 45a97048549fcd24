// What the level scene asks of the video-ad service: whether a video is on the screen now. The service installs
// its answer at start-up; with no service installed no video ever shows.
#pragma once
#include <functional>

namespace videoads {

/// A video ad is being shown.
bool isShowing();
/// Installs the service's answer; an empty function means no video service.
void setShowingSource(std::function<bool()> source);

}  // namespace videoads
