// Reading textures (stb_image is defined in this file).
#include "engine/render/texture.h"

#include <atomic>
#include <cstdio>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO  // the file is read here, so that a path with any characters works the same everywhere
#include <stb/stb_image.h>

#include "engine/assets/assets.h"

namespace engine::render {

namespace {
std::atomic<uint64_t> g_nextTextureId{1};

bool readFile(const std::filesystem::path& file, std::vector<unsigned char>& out) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    unsigned char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}
}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name(std::move(name)), width(width), height(height), pixels(std::move(rgba)), id_(g_nextTextureId++) {}

std::shared_ptr<const Texture> readPng(const std::filesystem::path& file, const std::string& name, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!readFile(file, bytes)) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) {
        error = file.string() + " is not a PNG picture (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > Texture::maxSize || h > Texture::maxSize) {
        error = file.string() + " is " + std::to_string(w) + " x " + std::to_string(h) + " texels; at most " +
                std::to_string(Texture::maxSize) + " a side";
        return nullptr;
    }
    unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        error = file.string() + " cannot be decoded (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return std::make_shared<const Texture>(name, w, h, std::move(rgba));
}

void registerTextureLoader() {
    Assets::registerLoader(Texture::assetTypeName,
                           [](const std::filesystem::path& f, const std::string& name, std::string& err) {
                               return std::static_pointer_cast<const void>(readPng(f, name, err));
                           });
}

}  // namespace engine::render
