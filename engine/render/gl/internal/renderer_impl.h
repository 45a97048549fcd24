// The renderer's GL state, shared by its passes (internal to the GL back end).
#pragma once
#include <epoxy/gl.h>

#include <array>

#include "engine/render/batching.h"
#include "engine/render/gl/internal/gpu_meshes.h"
#include "engine/render/gl/internal/gpu_textures.h"
#include "engine/render/gl/internal/shader.h"
#include "engine/render/gl/internal/targets.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/render_scene.h"

namespace engine::render {

/// One variant of the mesh shader: what it does beyond plain lit colour.
struct MeshProgram {
    enum Feature : unsigned { Textured = 1, Glossy = 2, Shadowed = 4 };
    static constexpr unsigned variants = 8;  ///< every combination of the features
    Program program;
    GLint model, normalMatrix, viewProjection, lightViewProjection, normalOffset, color, toSun, sunColor, skyAmbient,
        groundAmbient, fogColor, fogRange, cameraPosition, shadowTexel, shadowMap, uvScale, texture, gloss, waves, time,
        skyColor;
    bool build(GlApi api, unsigned features, std::string& error);
};

struct DepthProgram {
    Program program;
    GLint modelLight;
    bool build(GlApi api, std::string& error);
};

struct SkyProgram {
    Program program;
    GLint inverseViewProjection, sky, horizon, ground, toSun, sunColor;
    bool build(GlApi api, std::string& error);
};

struct RainProgram {
    Program program;
    GLint viewProjection, camera, time, speed, color;
    bool build(GlApi api, std::string& error);
};

struct EdgeProgram {
    Program program;
    GLint frame, texel;
    bool build(GlApi api, std::string& error);
};

struct OverlayProgram {
    Program program;
    GLint screen, atlas;
    bool build(GlApi api, std::string& error);
};

/// The 2D layer's buffers and the glyph atlas texture.
struct OverlayBuffers {
    GLuint vao = 0, vbo = 0, ibo = 0, atlas = 0;
    uint64_t atlasVersion = 0;
    ~OverlayBuffers();
};

struct Renderer::Impl {
    RendererOptions options;
    std::unique_ptr<GlContext> context;
    std::array<MeshProgram, MeshProgram::variants> mesh;  // by features
    DepthProgram depth;
    SkyProgram sky;
    RainProgram rain;
    EdgeProgram edges;
    OverlayProgram overlay;
    GpuMeshes meshes;
    GpuTextures textures;
    Batcher batcher;
    FrameTarget frame;
    ShadowTarget shadow;
    OverlayBuffers overlayBuffers;
    GLuint emptyVao = 0;  // the sky's triangle has no vertex data, but core GL wants a vertex array bound
    glm::ivec2 offscreenSize{1280, 720};
    bool haveFrame = false;
    std::string frameError;      // why the last frame could not be drawn
    bool shadowsFailed = false;  // reported once; frames go on without shadows
    FrameStats stats;

    ~Impl();
    glm::ivec2 targetSize() const;
};

/// Draws every camera of the view into the bound frame of `size` pixels.
void drawCameras(Renderer::Impl& r, const SceneView& view, glm::ivec2 size);
/// Makes the finished picture from the drawn frame: resolves its samples, or runs the edge filter over it.
void finishPicture(Renderer::Impl& r);
/// Runs the 2D painters and draws what they made over the frame.
void drawOverlay(Renderer::Impl& r, glm::ivec2 size);

}  // namespace engine::render
