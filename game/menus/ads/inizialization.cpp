// Inizialization: runs at every creation; the service itself copes with a second start-up.
#include "game/menus/ads/inizialization.h"

#include "engine/core/reflection.h"
#include "engine/platform/runtime_platform.h"
#include "packages/ads/ads_switch.h"
#include "packages/ads/mediation_service.h"

// Starts the ad service from awake with the key that fits the platform it runs on. The optional
// network switches come before initialize, so that the service already knows them when it starts.
// Both keys are scene fields, and the choice between them is made at run time; the chosen one
// passes through ads::applicationKey before the service receives it.
void Inizialization::describe(engine::TypeBuilder<Inizialization>& t) {
    t.field("Android_KEY", &Inizialization::Android_KEY, "ad service application key: Android and other platforms");
    t.field("IOS_KEY", &Inizialization::IOS_KEY, "ad service application key: iOS");
    t.field("DisableInmobiAndYandex", &Inizialization::DisableInmobiAndYandex,
            "switch the inmobi and yandex networks off before start-up");
}

void Inizialization::awake() {
    ads::MediationService& service = ads::mediation();
    if (DisableInmobiAndYandex) {
        service.disableNetwork("inmobi");
        service.disableNetwork("yandex");
    }
    const bool iOS = engine::runtimePlatform() == engine::RuntimePlatform::IPhone;
    service.initialize(ads::applicationKey(iOS ? IOS_KEY : Android_KEY), startTypes);
}

BUSLINE_REGISTER(Inizialization)
