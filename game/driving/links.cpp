// Links: written to the diagnostics; the platform's link opener takes this function's place when it is built in.
#include "game/driving/links.h"

#include <string>

#include "engine/core/log.h"

void openLink(std::string_view link) {
    engine::Log::warning("link not opened (this build has no browser hand-off): " + std::string(link));
}
