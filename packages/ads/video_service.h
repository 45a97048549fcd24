// The video-ad service: whether a video can play, and a flag that is set while one plays. The watch-video
// flows start a playback and wait for the flag to clear. The simulated service serves until a real one is
// installed.
#pragma once
#include <memory>
#include <string_view>

namespace ads {

class VideoService {
public:
    virtual ~VideoService() = default;
    /// A video of the placement ("" the default placement) can be played now.
    virtual bool isReady(std::string_view placement = {}) = 0;
    /// Starts a video of the placement; false when none is ready.
    virtual bool play(std::string_view placement = {}) = 0;
    /// A video is on screen: set from the start of a playback to its end.
    virtual bool isShowing() = 0;
};

/// The installed service (the simulated one unless another was installed).
VideoService& video();
/// Installs a service; nullptr installs a fresh simulated one.
void installVideo(std::unique_ptr<VideoService> service);

}  // namespace ads
