#include "app/build_info.h"

#include "build_commit.h"  // generated at every build by cmake/commit_stamp.cmake

namespace app {

std::string_view gameVersion() { return BUSLINE_VERSION; }
std::string_view buildType() { return BUSLINE_BUILD_TYPE; }
std::string_view buildCommit() { return BUSLINE_COMMIT; }

}  // namespace app
