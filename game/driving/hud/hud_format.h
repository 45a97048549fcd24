// Number texts of the HUD labels: fixed decimals rounded half away from zero ("16.7", "60"), and whole numbers
// padded to two digits ("05", "100").
#pragma once
#include <string>

namespace hud {

/// The value with `decimals` digits after the point, rounded half away from zero; "Infinity", "-Infinity", "NaN"
/// for values that are not finite.
std::string fixed(double value, int decimals);
/// A whole number with at least two digits ("05", "42", "100").
std::string twoDigits(long long value);

}  // namespace hud
