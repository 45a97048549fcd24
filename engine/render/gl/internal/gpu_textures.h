// Textures uploaded to the GPU, keyed by texture id, with mipmaps; freed once nobody holds the texture. A plain
// white texel stands in for "no texture", so every mesh draws through the same shader path.
#pragma once
#include <epoxy/gl.h>

#include <map>
#include <memory>

#include "engine/render/texture.h"

namespace engine::render {

class GpuTextures {
public:
    ~GpuTextures();
    /// The GL texture of a texture, uploaded on first use; the white texel for nullptr.
    GLuint get(const std::shared_ptr<const Texture>& texture);
    /// Frees the uploads of textures nobody holds any more.
    void sweep();

private:
    struct Entry {
        GLuint name = 0;  // 0: the picture could not be decoded, and draws as the white texel
        std::weak_ptr<const Texture> texture;
    };
    static GLuint upload(int width, int height, const uint8_t* rgba, bool mipmaps);
    std::map<uint64_t, Entry> entries_;
    GLuint white_ = 0;
};

}  // namespace engine::render
