// The ad switch and the key override; the environment is read at each call so a test may change it.
#include "packages/ads/ads_switch.h"

#include <cstdlib>

#include "engine/runtime/runtime.h"

namespace ads {

namespace {
bool g_switchedOn = true;

bool environmentSaysOff() {
    const char* v = std::getenv(kAdsSetting);
    if (!v) return false;
    std::string_view s(v);
    return s == "off" || s == "0" || s == "false" || s == "no";
}
}  // namespace

void setEnabled(bool on) { g_switchedOn = on; }
bool enabled() { return g_switchedOn && !environmentSaysOff(); }

std::string applicationKey(std::string_view designerKey) {
    const char* v = std::getenv(kAppKeySetting);
    return v && *v ? std::string(v) : std::string(designerKey);
}

BUSLINE_JOIN_RUNTIME(Service::Packages, nullptr, [] { setEnabled(true); })

}  // namespace ads
