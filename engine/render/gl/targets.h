// Framebuffers the renderer draws into: the frame itself (colour and depth, read back for captures) and the
// sun's shadow map (depth only, sampled with comparison).
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::render {

/// The frame: drawn with `samples` samples per pixel (0: one), then resolved into a plain picture.
class FrameTarget {
public:
    ~FrameTarget();
    /// Makes sure the buffers have this size and sampling (re-creating them when not); false with the reason
    /// when GL refuses.
    bool ensure(glm::ivec2 size, int samples, std::string& error);
    /// Makes the frame the drawing target.
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_); }
    /// Turns the drawn samples into the finished picture (after the last multisampled drawing of a frame).
    void resolve() const;
    /// Makes the finished picture the drawing target: what is drawn after resolve() goes on at one sample.
    void bindPicture() const { glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_); }
    glm::ivec2 size() const { return size_; }
    /// The finished picture's framebuffer (to show it in a window).
    GLuint pictureFbo() const { return pictureFbo_; }
    /// The finished picture as RGB rows, top row first.
    void read(std::vector<uint8_t>& rgb) const;

private:
    void release();
    GLuint drawFbo_ = 0, color_ = 0, depth_ = 0;
    GLuint pictureFbo_ = 0, pictureColor_ = 0;  // the same as the drawing ones without multisampling
    glm::ivec2 size_{0, 0};
    int samples_ = 0;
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
