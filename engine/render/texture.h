// A texture: RGBA pixels read from a PNG file of the content, named by a mesh renderer's `texture` field. The
// GL back end uploads each one once, with mipmaps, repeating in both directions.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

struct Texture {
    static constexpr const char* assetTypeName = "Texture";
    static constexpr int maxSize = 4096;  ///< texels per side that every GL and GLES 3.0 device takes

    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);

    std::string name;  ///< content path it was loaded from
    int width, height;
    /// Four bytes a texel (sRGB colour, straight alpha), rows from the top of the picture.
    std::vector<uint8_t> pixels;
    /// Process-unique number: the GPU cache keys uploads by it.
    uint64_t id() const { return id_; }

private:
    uint64_t id_;
};

/// Reads a PNG file as RGBA; nullptr with `error` set when it is not one, is empty or too large.
std::shared_ptr<const Texture> readPng(const std::filesystem::path& file, const std::string& name, std::string& error);

/// Registers the texture loader with the asset store.
void registerTextureLoader();

}  // namespace engine::render
