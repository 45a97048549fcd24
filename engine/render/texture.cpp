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
// Turns PNG bytes into RGBA texels in two stages. parsePng checks the header and hands the still
// packed bytes to a Texture; the first call of pixels or decodeError then unpacks them through
// decode, which leaves either texels or an error text. readPng forces that second stage at once,
// and the registered check forces it for the textures it is given. The counter numbers textures
// from 1 as they are constructed.
std::atomic<uint64_t> g_nextTextureId{1};
}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name(std::move(name)), width(width), height(height), id_(g_nextTextureId++), pixels_(std::move(rgba)) {}

Texture::Texture(std::string name, int width, int height, std::string png)
    : name(std::move(name)), width(width), height(height), id_(g_nextTextureId++), png_(std::move(png)) {}

const std::vector<uint8_t>& Texture::pixels() const {
    decode();
    return pixels_;
}

const std::string& Texture::decodeError() const {
    decode();
    return decodeError_;
}

void Texture::decode() const {
    // Empty bytes mean there is nothing left to do: the texture was built from texels, or an
    // earlier call has already decoded it or failed.
    if (png_.empty()) return;
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so a grey or RGB picture
    // also fills four bytes a texel; channels receives the file's own count and is not used.
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png_.data()),
                                                static_cast<int>(png_.size()), &w, &h, &channels, 4);
    if (data) {
        // The size is the header's, as read at load.
        pixels_.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        stbi_image_free(data);
    } else {
        decodeError_ = name + " cannot be decoded (" + stbi_failure_reason() + ")";
    }
    png_ = std::string();  // the file's bytes are not needed again, whatever the outcome
}

std::shared_ptr<const Texture> parsePng(std::string file, const std::string& name, std::string& error) {
    // Must come before the casts to int below and in decode, as stb_image takes the length as an
    // int.
    if (file.size() > static_cast<size_t>(INT_MAX)) {
        error = name + " is too large for a picture";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const unsigned char*>(file.data()), static_cast<int>(file.size()), &w,
                               &h, &channels)) {
        error = name + " is not a PNG picture (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > Texture::maxSize || h > Texture::maxSize) {
        error = name + " is " + std::to_string(w) + " x " + std::to_string(h) + " texels; at most " +
                std::to_string(Texture::maxSize) + " a side";
        return nullptr;
    }
    return std::make_shared<const Texture>(name, w, h, std::move(file));
}

std::shared_ptr<const Texture> readPng(const std::filesystem::path& file, const std::string& name, std::string& error) {
    std::string bytes, why;
    if (!readRegularFile(file, bytes, why)) {
        error = "cannot read " + file.string() + ": " + why;
        return nullptr;
    }
    auto texture = parsePng(std::move(bytes), name, error);
    // Asking for the error is what decodes the picture here, so a good header with a broken body
    // fails now.
    if (texture && !texture->decodeError().empty()) {
        error = texture->decodeError();
        return nullptr;
    }
    return texture;
}

void registerTextureLoader() {
    Assets::registerParser<Texture>(parsePng);
    Assets::registerCheck<Texture>([](const Texture& texture, std::vector<ContentProblem>& problems) {
        if (!texture.decodeError().empty()) problems.push_back({texture.name, "/", texture.decodeError()});
    });
}

}  // namespace engine::render
