// Creating, resizing and reading the renderer's framebuffers.
#include "engine/render/gl/internal/targets.h"

#include <cstdio>
#include <cstring>

namespace engine::render {

namespace {
// Checks whatever is bound to GL_FRAMEBUFFER, so it must run before another framebuffer is bound.
bool complete(const char* what, std::string& error) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", status);
    error = std::string(what) + " framebuffer is incomplete (status " + code + ")";
    return false;
}
}  // namespace

FrameTarget::~FrameTarget() { release(); }

void FrameTarget::release() {
    // Without a separate picture these names are copies of drawFbo_ and color_, and deleting them
    // here as well would free the same objects twice.
    if (pictureFbo_ != drawFbo_) {
        glDeleteFramebuffers(1, &pictureFbo_);
        glDeleteRenderbuffers(1, &pictureColor_);
    }
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (filterSource_) glDeleteTextures(1, &filterSource_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    drawFbo_ = color_ = filterSource_ = depth_ = pictureFbo_ = pictureColor_ = 0;
    size_ = {0, 0};
}

// A rebuild leaves its last framebuffer bound while a reuse changes no binding, so call bind()
// before drawing either way. After a failure everything is released and the next call tries again.
bool FrameTarget::ensure(glm::ivec2 size, int samples, bool filtered, std::string& error) {
    if (drawFbo_ && size == size_ && samples == samples_ && filtered == filtered_) return true;
    release();
    // Comparing against the clamped count would rebuild the buffers on every call: asking for 8
    // where GL allows 4 must still match the next request for 8.
    samples_ = samples;  // as asked: GL may offer fewer
    filtered_ = filtered;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int n = samples > maxSamples ? maxSamples : samples;
    // The filter needs a texture it can sample, which is made only for single-sampled drawing.
    // With n above 1 the filter request has no effect on the buffers.
    const bool toTexture = filtered && n <= 1;
    auto storage = [&](GLuint rb, GLenum format, int n) {
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        if (n > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, format, size.x, size.y);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    };
    glGenRenderbuffers(1, &depth_);
    storage(depth_, GL_DEPTH_COMPONENT24, n);
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    if (toTexture) {
        glGenTextures(1, &filterSource_);
        glBindTexture(GL_TEXTURE_2D, filterSource_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, filterSource_, 0);
    } else {
        glGenRenderbuffers(1, &color_);
        storage(color_, GL_RGBA8, n);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = complete("the frame", error);
    // By default the picture is the drawing buffer itself. The next block replaces both names when
    // a separate picture is needed; until then release() sees them equal and deletes them once.
    pictureFbo_ = drawFbo_;
    pictureColor_ = color_;
    if (ok && (n > 1 || toTexture)) {
        glGenRenderbuffers(1, &pictureColor_);
        // The picture is single-sampled, and its format matches the drawing buffer's because a
        // multisample blit requires that.
        storage(pictureColor_, GL_RGBA8, 0);
        glGenFramebuffers(1, &pictureFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pictureColor_);
        ok = complete("the resolved frame", error);
    }
    if (!ok) {
        release();
        return false;
    }
    size_ = size;
    return true;
}

void FrameTarget::resolve() const {
    // Nothing to copy when both are one buffer. A filtered frame is not blitted either: its
    // picture has to be filled by drawing from filterSource_ into bindPicture().
    if (pictureFbo_ == drawFbo_ || filterSource_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pictureFbo_);
    // Source and destination rectangles are identical, as ES demands for a multisample resolve.
    // Both framebuffer bindings are left changed.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Reads the picture, so resolve() or the filter drawing must come first when it is separate.
// Pixels are fetched as RGBA, which ES guarantees for this format, and alpha is dropped while
// copying.
void FrameTarget::read(std::vector<uint8_t>& rgb) const {
    const size_t w = static_cast<size_t>(size_.x), h = static_cast<size_t>(size_.y);
    std::vector<uint8_t> rgba(w * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows run bottom to top; pictures run top to bottom.
    rgb.resize(w * h * 3);
    for (size_t y = 0; y < h; ++y) {
        // With a height of 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
        const uint8_t* src = &rgba[(h - 1 - y) * w * 4];
        uint8_t* dst = &rgb[y * w * 3];
        for (size_t x = 0; x < w; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
    }
}

ShadowTarget::~ShadowTarget() { release(); }

void ShadowTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    size_ = 0;
}

bool ShadowTarget::ensure(int size, std::string& error) {
    if (fbo_ && size == size_) return true;
    release();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode is what sampler2DShadow needs: a lookup gives 1 where the reference depth is
    // no greater than the stored one. Linear filtering then blends four such results, which
    // sunVisibility() counts on for its soft edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour drawing and reading are switched off; desktop GL
    // can otherwise call the framebuffer incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (!complete("the shadow map", error)) {
        release();
        return false;
    }
    size_ = size;
    return true;
}

}  // namespace engine::render
