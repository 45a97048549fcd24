/*
 * Reports the SDL version loaded at run time beside the one compiled against, since a shared
 * library can differ from its headers.
 */
#include <SDL2/SDL.h>

#include "engine/platform/library_versions.h"

namespace engine {

namespace {
std::string text(const SDL_version& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}
}  // namespace

std::string sdlVersion() {
    SDL_version compiled, linked;
    SDL_VERSION(&compiled);
    SDL_GetVersion(&linked);
    return text(linked) + " (built with " + text(compiled) + ")";
}

}  // namespace engine
