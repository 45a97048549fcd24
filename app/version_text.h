// What `busline --version` prints: the game, the build, where its content is, and the libraries it runs on.
#pragma once
#include <string>

namespace app {

std::string versionText();

}  // namespace app
