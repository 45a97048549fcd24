// Framebuffers the renderer draws into: the frame itself (colour and depth, read back for captures) and the
// sun's shadow map (depth only, sampled with comparison).
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine::render {

/// The frame: drawn with `samples` samples per pixel (0: one), then resolved into a plain picture. With one sample
/// and `filtered`, the frame is drawn into a texture that a filter pass reads to make the picture.
class FrameTarget {
public:
    ~FrameTarget();
    /// Makes sure the buffers have this size and sampling (re-creating them when not); false with the reason
    /// when GL refuses.
    bool ensure(glm::ivec2 size, int samples, bool filtered, std::string& error);
    /// Makes the frame the drawing target.
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_); }
    /// Turns the drawn samples into the finished picture (after the last multisampled drawing of a frame); a
    /// filtered frame is left to its filter pass.
    void resolve() const;
    /// The drawn frame as a texture for the filter pass to read, 0 when the frame is not filtered.
    GLuint filterSource() const { return filterSource_; }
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
    GLuint filterSource_ = 0;                   // the drawn colour as a texture, instead of color_, when filtered
    GLuint pictureFbo_ = 0, pictureColor_ = 0;  // the same as the drawing ones when neither sampled nor filtered
    glm::ivec2 size_{0, 0};
    int samples_ = 0;
    bool filtered_ = false;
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
