// Between the 3D views and the 2D layer: the drawn frame becomes the finished picture, its samples resolved or its
// edges smoothed by the filter pass.
#include "engine/render/gl/renderer_impl.h"

namespace engine::render {

void finishPicture(Renderer::Impl& r) {
    r.frame.resolve();
    r.frame.bindPicture();
    const GLuint source = r.frame.filterSource();
    if (!source) return;
    const glm::ivec2 size = r.frame.size();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glViewport(0, 0, size.x, size.y);
    r.edges.program.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(r.edges.frame, 0);
    glUniform2f(r.edges.texel, 1.0f / static_cast<float>(size.x), 1.0f / static_cast<float>(size.y));
    glBindVertexArray(r.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine::render
