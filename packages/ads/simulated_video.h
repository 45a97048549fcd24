// A stand-in for the video-ad network: a video is ready a few real seconds after the service starts (the
// platform's configuration starts it with the application, not the game), a playback shows for a few seconds with the
// showing flag set, and the next video is ready a while after it ends. With ads switched off no video is
// ever ready.
#pragma once
#include <string_view>

#include "packages/ads/video_service.h"

namespace ads {

class SimulatedVideo : public VideoService {
public:
    struct Timing {
        double readySeconds = 2.0;  ///< from the service's start (or a playback's end) until a video is ready, s
        double playSeconds = 4.0;   ///< length of one playback, s
    };

    /// The service starts now (real time).
    explicit SimulatedVideo(Timing timing);
    /// The service started at this real time (s on the engine's real clock; 0 is the application's start).
    SimulatedVideo(Timing timing, double startedAt);

    bool isReady(std::string_view placement = {}) override;
    bool play(std::string_view placement = {}) override;
    bool isShowing() override;

    int playCount() const { return plays_; }

private:
    Timing timing_;
    double readyAt_;      // real time from which a video is ready
    double endsAt_ = -1;  // real time the current playback ends
    int plays_ = 0;
};

}  // namespace ads
