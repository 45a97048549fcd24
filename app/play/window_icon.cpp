/*
 * Decodes a PNG into 32-bit pixels and hands them to SDL as the icon of the window whose GL
 * context is current. Without such a window it does nothing, and failures only log a warning.
 */
#include "app/play/window_icon.h"

#include <SDL2/SDL.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "engine/core/log.h"

namespace app {

void setWindowIcon(const std::filesystem::path& png) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();  // the game's one window, its context current
    if (!window) return;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        engine::Log::warning("window icon: cannot read " + png.string() + ": " + stbi_failure_reason());
        return;
    }
    // The surface borrows the pixels, so they are freed last. A row is w * 4 bytes because the
    // load forces four channels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
        SDL_FreeSurface(surface);
    } else {
        engine::Log::warning(std::string("window icon: ") + SDL_GetError());
    }
    stbi_image_free(pixels);
}

}  // namespace app
