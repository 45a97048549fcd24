// The ad-mediation service the game starts at launch and asks for interstitials. The game talks only to this
// interface; the simulated service serves until a real network's adapter is installed.
#pragma once
#include <memory>
#include <string_view>

namespace ads {

class MediationService {
public:
    virtual ~MediationService() = default;
    /// Switches one ad network off; takes effect for the start-up that follows.
    virtual void disableNetwork(std::string_view network) = 0;
    /// Starts the service with the application key and the sum of the ad types it should load; no listener.
    virtual void initialize(std::string_view appKey, int adTypes) = 0;
    /// An ad of the type is loaded and can be shown now.
    virtual bool isLoaded(int adType) = 0;
    /// Shows a loaded ad of the type over the whole screen; false when none is loaded.
    virtual bool show(int adType) = 0;
};

/// The installed service (the simulated one unless another was installed).
MediationService& mediation();
/// Installs a service; nullptr installs a fresh simulated one.
void installMediation(std::unique_ptr<MediationService> service);

}  // namespace ads
