// InterADS.
#include "game/menus/ads/inter_ads.h"

#include "engine/core/reflection.h"
#include "packages/ads/ad_types.h"
#include "packages/ads/mediation_service.h"

// Shows an interstitial from awake if one is ready at that moment, and otherwise does nothing.
void InterADS::describe(engine::TypeBuilder<InterADS>&) {}

void InterADS::awake() {
    if (ads::mediation().isLoaded(ads::INTERSTITIAL)) ads::mediation().show(ads::INTERSTITIAL);
}

BUSLINE_REGISTER(InterADS)
