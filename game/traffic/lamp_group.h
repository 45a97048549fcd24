// Lamp groups: one road of a signalled junction. Its first three children are its lamps (red, amber, green, in
// that order); a lamp shows while its object is active. Further children (the stop line) may follow.
#pragma once
#include <string>

namespace engine {
class Object;
}

namespace lamps {

enum class Lamp { Red = 0, Amber = 1, Green = 2 };
inline constexpr size_t kLampCount = 3;

/// Whether the group has its three lamps.
bool complete(const engine::Object& group);
/// Lights one lamp of the group and puts out the other two; false (nothing changed) when a lamp is missing.
bool light(engine::Object& group, Lamp lit);
/// Whether the lamp shows; false when the group lacks it.
bool shows(const engine::Object& group, Lamp lamp);
/// Why a group cannot serve as a road's lamps, for scene errors ("has 2 children; ...").
std::string whyIncomplete(const engine::Object& group);

}  // namespace lamps
