// Uploading meshes: one vertex array object per mesh (position, normal, colour, texture coordinates) with 32-bit
// indices.
#include "engine/render/gl/internal/gpu_meshes.h"

#include <cstddef>

namespace engine::render {

// Gives each mesh id one set of GL objects: get builds it on first request and returns the stored
// entry afterwards, sweep frees those whose mesh has died, and the destructor frees the rest. All
// three issue GL calls, so the context that made the objects must be current, also at destruction.
GpuMeshes::~GpuMeshes() {
    for (auto& [id, e] : entries_) release(e);
}

void GpuMeshes::release(Entry& e) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vbo);
    glDeleteBuffers(1, &e.ibo);
}

// The mesh must not be null. A known id returns at once without comparing contents. The reference
// stays valid while other meshes are added, since map nodes do not move, but not past a sweep that
// erases the entry.
const GpuMeshes::Entry& GpuMeshes::get(const std::shared_ptr<const Mesh>& mesh) {
    auto it = entries_.find(mesh->id());
    if (it != entries_.end()) return it->second;
    Entry e;
    e.mesh = mesh;
    e.indexCount = static_cast<GLsizei>(mesh->indices().size());
    glGenVertexArrays(1, &e.vao);
    glBindVertexArray(e.vao);
    glGenBuffers(1, &e.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(Vertex)),
                 mesh->vertices().data(), GL_STATIC_DRAW);
    glGenBuffers(1, &e.ibo);
    // The vertex array records this binding, so it must be bound already.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    // Unbinding keeps later index buffer binds out of this mesh's vertex array.
    glBindVertexArray(0);
    return entries_.emplace(mesh->id(), e).first->second;
}

void GpuMeshes::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second);
            // erase returns the next entry, so the loop advances only in the other branch.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
