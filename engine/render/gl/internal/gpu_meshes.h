// Meshes uploaded to the GPU, keyed by mesh id. An upload lives as long as its mesh does: once the last owner of
// the mesh lets go, the buffers are freed at the next sweep.
#pragma once
#include <epoxy/gl.h>

#include <map>
#include <memory>

#include "engine/render/mesh.h"

namespace engine::render {

class GpuMeshes {
public:
    struct Entry {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        std::weak_ptr<const Mesh> mesh;
    };
    ~GpuMeshes();
    /// The upload of a mesh, made on first use.
    const Entry& get(const std::shared_ptr<const Mesh>& mesh);
    /// Frees the uploads of meshes nobody holds any more.
    void sweep();
    size_t size() const { return entries_.size(); }

private:
    static void release(Entry& e);
    std::map<uint64_t, Entry> entries_;
};

}  // namespace engine::render
