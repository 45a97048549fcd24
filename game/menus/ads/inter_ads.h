// InterADS: when its object is first shown, an interstitial covers the screen if one is loaded; nothing retries.
#pragma once
#include "engine/core/component.h"

class InterADS : public engine::Component {
    BUSLINE_COMPONENT(InterADS)
public:
    void awake() override;
};
