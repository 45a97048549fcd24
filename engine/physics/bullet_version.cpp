/*
 * Turns Bullet's integer version number into dotted text: 324 gives 3.24.
 */
#include <LinearMath/btScalar.h>

#include "engine/platform/library_versions.h"

namespace engine {

std::string bulletVersion() {
    const int v = btGetVersion();  // 324 for 3.24
    return std::to_string(v / 100) + "." + std::to_string(v % 100);
}

}  // namespace engine
