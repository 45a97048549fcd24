// The 2D part of a frame: the painters fill one list, drawn in one call over the whole screen with the glyph atlas.
#include <cstddef>

#include "engine/render/draw2d.h"
#include "engine/render/gl/internal/renderer_impl.h"

namespace engine::render {

// Runs as part of Impl's destruction, while the renderer still holds the context open. The names
// stay 0 until prepare() has run, so a renderer that never had any 2D content deletes nothing
// here.
OverlayBuffers::~OverlayBuffers() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
    if (atlas) glDeleteTextures(1, &atlas);
}

namespace {
// Builds the buffers and the atlas texture on the first overlay that has something to draw; a
// nonzero vao marks them as made.
void prepare(OverlayBuffers& b) {
    if (b.vao) return;
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(1, &b.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glGenBuffers(1, &b.ibo);
    // The vertex array records this binding, so it must be bound while b.vao is. That is why
    // drawOverlay() binds only the vertex buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    const GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    // Colours are four bytes, normalized on the way to the shader: 255 arrives as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
    glGenTextures(1, &b.atlas);
    glBindTexture(GL_TEXTURE_2D, b.atlas);
    // Only level 0 is ever uploaded, and GL's default minifying filter expects mipmaps, so without
    // this the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Sends the whole atlas again whenever its version differs from the uploaded one; otherwise the
// texture is kept as it is.
void uploadAtlas(OverlayBuffers& b) {
    const FontAtlas& atlas = FontAtlas::instance();
    if (b.atlasVersion == atlas.version()) return;
    glBindTexture(GL_TEXTURE_2D, b.atlas);
    // Rows are one byte per texel and tightly packed. GL's default alignment of 4 would expect
    // padding after rows whose length is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.size(), atlas.size(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels().data());
    b.atlasVersion = atlas.version();
}
}  // namespace

void drawOverlay(Renderer::Impl& r, glm::ivec2 size) {
    DrawList2D list{glm::vec2(size)};
    Overlay::paint(list);
    if (list.empty()) return;
    OverlayBuffers& b = r.overlayBuffers;
    prepare(b);
    uploadAtlas(b);  // after painting: text may have baked new glyphs
    // The vertex array has to be bound before the index upload below, since
    // GL_ELEMENT_ARRAY_BUFFER refers to the buffer it recorded.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex2D)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    // Depth testing and culling stay off afterwards; drawCameras() turns both on again at the
    // start of the next frame.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, size.x, size.y);
    r.overlay.program.use();
    glUniform2f(r.overlay.screen, static_cast<float>(size.x), static_cast<float>(size.y));
    // prepare() and uploadAtlas() bind the atlas on whichever unit was active, so it is bound
    // again on unit 0, where the sampler looks.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.atlas);
    glUniform1i(r.overlay.atlas, 0);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.indices().size()), GL_UNSIGNED_INT, nullptr);
    r.stats.drawCalls++;
    r.stats.triangles += static_cast<long>(list.indices().size() / 3);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine::render
