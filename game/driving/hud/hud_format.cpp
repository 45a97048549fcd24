// Number texts of the HUD labels.
#include "game/driving/hud/hud_format.h"

#include <cmath>
#include <cstdio>

namespace hud {

std::string fixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;  // std::round goes half away from zero
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded == 0 ? 0.0 : rounded);
    return buf;
}

std::string twoDigits(long long value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", value);
    return buf;
}

}  // namespace hud
