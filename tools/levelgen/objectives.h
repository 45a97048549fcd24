// What each level asks of the player, for its objective dialog: level 1 first, in the order of the plans.
#pragma once
#include <string>
#include <vector>

namespace levelgen {

/// The objective text of each level, as many as there are plans.
const std::vector<std::string>& levelObjectives();

}  // namespace levelgen
