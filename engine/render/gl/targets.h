// Framebuffers the renderer draws into: the frame itself (colour and depth, read back for captures) and the
// sun's shadow map (depth only, sampled with comparison).
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::render {

class FrameTarget {
public:
    ~FrameTarget();
    /// Makes sure the buffers have this size (re-creating them when not); false with the reason when GL refuses.
    bool ensure(glm::ivec2 size, std::string& error);
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    glm::ivec2 size() const { return size_; }
    GLuint fbo() const { return fbo_; }
    /// The colour buffer as RGB rows, top row first.
    void read(std::vector<uint8_t>& rgb) const;

private:
    void release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0, 0};
};

class ShadowTarget {
public:
    ~ShadowTarget();
    bool ensure(int size, std::string& error);
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    int size() const { return size_; }
    GLuint texture() const { return texture_; }

private:
    void release();
    GLuint fbo_ = 0, texture_ = 0;
    int size_ = 0;
};

}  // namespace engine::render
