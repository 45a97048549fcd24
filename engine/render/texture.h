// A texture: RGBA pixels read from a PNG file of the content, named by a mesh renderer's `texture` field. The
// GL back end uploads each one once, with mipmaps, repeating in both directions.
//
// Loading a level reads each picture's header only (its size, and that it is a PNG at all); the texels are decoded
// when they are first asked for, which in a drawn game is the frame that first shows the picture, and in a headless
// run is never. `busline validate` decodes every picture a scene names, so a broken body is still found there.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

class Texture {
public:
    static constexpr const char* assetTypeName = "Texture";
    static constexpr int maxSize = 4096;  ///< texels per side that every GL and GLES 3.0 device takes

    /// A texture of known texels (drawn by code).
    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);
    /// A texture whose texels are the PNG file `png`, decoded at the first `pixels` (its header already read).
    Texture(std::string name, int width, int height, std::string png);

    std::string name;  ///< content path it was loaded from
    int width, height;
    /// Four bytes a texel (sRGB colour, straight alpha), rows from the top of the picture; empty when the file's
    /// body cannot be decoded (then `decodeError` says why).
    const std::vector<uint8_t>& pixels() const;
    /// Why the texels could not be decoded ("textures/x.png cannot be decoded (...)"); empty when they could.
    const std::string& decodeError() const;
    /// Process-unique number: the GPU cache keys uploads by it.
    uint64_t id() const { return id_; }

private:
    void decode() const;
    uint64_t id_;
    // Filled once, at the first ask: the game asks from its one main thread.
    mutable std::string png_;
    mutable std::vector<uint8_t> pixels_;
    mutable std::string decodeError_;
};

/// Reads the header of a PNG file's bytes, which the texture keeps; nullptr with `error` set when they are not one,
/// or it is empty or too large. The texels are decoded later (Texture::pixels).
std::shared_ptr<const Texture> parsePng(std::string bytes, const std::string& name, std::string& error);
/// Reads a PNG file and decodes it; nullptr with `error` set when it is not one, cannot be decoded, is empty or
/// too large.
std::shared_ptr<const Texture> readPng(const std::filesystem::path& file, const std::string& name, std::string& error);

/// Registers the texture loader with the asset store, and the check that decodes every loaded picture.
void registerTextureLoader();

}  // namespace engine::render
