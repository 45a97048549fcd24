#include "app/build_info.h"

namespace app {

std::string_view gameVersion() { return BUSLINE_VERSION; }

}  // namespace app
