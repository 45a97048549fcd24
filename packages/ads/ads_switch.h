// The switch that turns every ad off (the command line's flag, the BUSLINE_ADS setting of the environment)
// and the override of the designer's application key (BUSLINE_ADS_APP_KEY). With ads off nothing is ever
// loaded and no video is ever ready.
#pragma once
#include <string>
#include <string_view>

namespace ads {

/// Environment setting that turns ads off: "off", "0", "false" or "no".
inline constexpr const char* kAdsSetting = "BUSLINE_ADS";
/// Environment setting that replaces the application key of the scene.
inline constexpr const char* kAppKeySetting = "BUSLINE_ADS_APP_KEY";

/// Switches ads on or off for the rest of the run (the command line calls it with false).
void setEnabled(bool on);
/// On unless switched off by setEnabled(false) or by the environment setting.
bool enabled();
/// The application key to start with: the environment's override when it is set and not empty, else the
/// designer's key.
std::string applicationKey(std::string_view designerKey);

}  // namespace ads
