// Uploading textures: RGBA8, repeating, trilinear filtering over a full mipmap chain.
#include "engine/render/gl/internal/gpu_textures.h"

#include "engine/core/log.h"

namespace engine::render {

GpuTextures::~GpuTextures() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.name);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint GpuTextures::upload(int width, int height, const uint8_t* rgba, bool mipmaps) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return name;
}

GLuint GpuTextures::get(const std::shared_ptr<const Texture>& texture) {
    if (!texture) {
        static const uint8_t white[4] = {255, 255, 255, 255};
        if (!white_) white_ = upload(1, 1, white, false);
        return white_;
    }
    auto it = entries_.find(texture->id());
    if (it != entries_.end()) return it->second.name ? it->second.name : get(nullptr);
    // Pictures are stored top row first; GL's first row is v = 0, so v runs down the picture. The shader
    // flips v so that v = 0 is the picture's bottom edge, as the meshes expect.
    const std::vector<uint8_t>& texels = texture->pixels();
    if (texels.empty()) {
        // A picture whose body is broken draws as if it had none (its entry holds no GL texture, so the fault
        // is told once); `busline validate` names it too.
        Log::error("render: " + texture->decodeError() + "; drawn without it");
        entries_.emplace(texture->id(), Entry{0, texture});
        return get(nullptr);
    }
    Entry e{upload(texture->width, texture->height, texels.data(), true), texture};
    return entries_.emplace(texture->id(), e).first->second.name;
}

void GpuTextures::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
