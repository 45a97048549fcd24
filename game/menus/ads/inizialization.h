// Inizialization: starts the ad-mediation service when its scene is created: optionally two networks off,
// then the platform's application key with interstitials, banners and rewarded videos.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "packages/ads/ad_types.h"

class Inizialization : public engine::Component {
    BUSLINE_COMPONENT(Inizialization)
public:
    std::string Android_KEY;              ///< application key on Android and every platform but iOS
    std::string IOS_KEY;                  ///< application key on iOS
    bool DisableInmobiAndYandex = false;  ///< switch the "inmobi" and "yandex" networks off before start-up

    /// The mask the service starts with: interstitial + banner + rewarded video (135).
    static constexpr int startTypes = ads::INTERSTITIAL + ads::BANNER + ads::REWARDED_VIDEO;

    void awake() override;
};
