// Ad types of the ad-mediation service, in the service's own numbering; a start-up mask is their sum.
#pragma once

namespace ads {

inline constexpr int INTERSTITIAL = 3;
inline constexpr int BANNER = 4;
inline constexpr int REWARDED_VIDEO = 128;

/// Whether a start-up mask asks for an ad type.
constexpr bool maskHas(int mask, int adType) { return adType > 0 && (mask & adType) == adType; }

}  // namespace ads
