// The installed ad services; the simulated ones serve until a real network's adapter is installed.
#include "engine/runtime/runtime.h"
#include "packages/ads/mediation_service.h"
#include "packages/ads/simulated_mediation.h"
#include "packages/ads/simulated_video.h"
#include "packages/ads/video_service.h"

namespace ads {

namespace {
std::unique_ptr<MediationService>& mediationSlot() {
    static std::unique_ptr<MediationService> s = std::make_unique<SimulatedMediation>();
    return s;
}
std::unique_ptr<VideoService>& videoSlot() {
    // The platform starts the video network with the application: its first video gets ready counting from
    // then, not from the game's first question, which comes only when the player taps "watch a video".
    static std::unique_ptr<VideoService> s = std::make_unique<SimulatedVideo>(SimulatedVideo::Timing{}, 0.0);
    return s;
}
}  // namespace

MediationService& mediation() { return *mediationSlot(); }
void installMediation(std::unique_ptr<MediationService> service) {
    mediationSlot() = service ? std::move(service) : std::make_unique<SimulatedMediation>();
}

VideoService& video() { return *videoSlot(); }
void installVideo(std::unique_ptr<VideoService> service) {
    videoSlot() = service ? std::move(service) : std::make_unique<SimulatedVideo>(SimulatedVideo::Timing{});
}

BUSLINE_JOIN_RUNTIME(Service::Packages, nullptr, [] {
    installMediation(nullptr);
    installVideo(nullptr);
})

}  // namespace ads
