// A stand-in for the ad-mediation network: after start-up each ad type of the mask becomes loaded a few
// real seconds later; a shown ad covers the screen until it is closed (by close() or when its display time
// is over) and the next one of its type loads after that. Times are real seconds: a paused game still loads
// and closes ads. With ads switched off nothing ever loads.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "packages/ads/mediation_service.h"

namespace ads {

class SimulatedMediation : public MediationService {
public:
    struct Timing {
        double loadSeconds = 3.0;  ///< from start-up (or from the close of the last one) until an ad is loaded, s
        double showSeconds = 5.0;  ///< how long a shown ad covers the screen unless closed earlier, s
    };

    SimulatedMediation() = default;
    explicit SimulatedMediation(Timing timing) : timing_(timing) {}

    void disableNetwork(std::string_view network) override;
    void initialize(std::string_view appKey, int adTypes) override;
    bool isLoaded(int adType) override;
    bool show(int adType) override;

    /// A shown ad covers the screen now.
    bool covering() const;
    /// The player closes the ad that covers the screen.
    void close();

    // What the service was told, for checks.
    const std::vector<std::string>& disabledNetworks() const { return disabled_; }
    const std::string& appKey() const { return appKey_; }
    int adTypes() const { return adTypes_; }
    int startCount() const { return starts_; }

private:
    Timing timing_;
    std::vector<std::string> disabled_;
    std::string appKey_;
    int adTypes_ = 0;
    int starts_ = 0;
    bool started_ = false;
    double startedAt_ = 0;            // real time of the start-up
    std::map<int, double> loadedAt_;  // per ad type: real time from which one is loaded
    double coverUntil_ = -1;          // real time the shown ad closes
};

}  // namespace ads
