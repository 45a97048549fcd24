// Reading textures (stb_image is defined in this file).
#include "engine/render/texture.h"

#include <atomic>
#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO  // files come in through the one safe read of content files
#include <stb/stb_image.h>

#include "engine/assets/assets.h"
#include "engine/assets/regular_file.h"

namespace engine::render {

namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name(std::move(name)), width(width), height(height), pixels(std::move(rgba)), id_(g_nextTextureId++) {}

std::shared_ptr<const Texture> parsePng(std::string_view file, const std::string& name, std::string& error) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    if (file.size() > static_cast<size_t>(INT_MAX)) {
        error = name + " is too large for a picture";
        return nullptr;
    }
    const int size = static_cast<int>(file.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
        error = name + " is not a PNG picture (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > Texture::maxSize || h > Texture::maxSize) {
        error = name + " is " + std::to_string(w) + " x " + std::to_string(h) + " texels; at most " +
                std::to_string(Texture::maxSize) + " a side";
        return nullptr;
    }
    unsigned char* data = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
    if (!data) {
        error = name + " cannot be decoded (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return std::make_shared<const Texture>(name, w, h, std::move(rgba));
}

std::shared_ptr<const Texture> readPng(const std::filesystem::path& file, const std::string& name, std::string& error) {
    std::string bytes, why;
    if (!readRegularFile(file, bytes, why)) {
        error = "cannot read " + file.string() + ": " + why;
        return nullptr;
    }
    return parsePng(bytes, name, error);
}

void registerTextureLoader() { Assets::registerParser<Texture>(parsePng); }

}  // namespace engine::render
