// The 3D part of a frame: for each camera in depth order, the sun's shadow map, the clear or the sky, opaque
// meshes, then see-through meshes from far to near.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/gl/internal/renderer_impl.h"
#include "engine/render/light.h"
#include "engine/render/quality.h"
#include "engine/render/shadow_fit.h"

namespace engine::render {

namespace {
glm::vec3 toLinear(const glm::vec4& c) { return glm::vec3(c) * glm::vec3(c); }

struct Sun {
    glm::vec3 toSun{0, 1, 0};
    glm::vec3 color{0.0f};  // linear, times intensity; black without a light
};

void drawItem(Renderer::Impl& r, const GpuMeshes::Entry& e, const glm::mat4& model) {
    // A mirroring transform turns the winding inside out.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
    glBindVertexArray(e.vao);
    glDrawElements(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr);
    r.stats.drawCalls++;
    r.stats.triangles += e.indexCount / 3;
}

/// Renders the casters into the shadow map; returns the fit used, or nothing when shadows cannot be drawn.
bool shadowPass(Renderer::Impl& r, const SceneView& view, const glm::mat4& shadowViewProjection, ShadowFit& fit) {
    const QualityPreset& q = QualitySettings::current();
    std::string error;
    if (!r.shadow.ensure(q.shadowMapSize, error)) {
        if (!r.shadowsFailed) Log::error("renderer: no shadows: " + error);
        r.shadowsFailed = true;
        return false;
    }
    fit = fitShadow(shadowViewProjection, view.light->direction(), q.shadowMapSize);
    r.shadow.bind();
    glViewport(0, 0, q.shadowMapSize, q.shadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    r.depth.program.use();
    for (const DrawItem& item : view.items) {
        if (!item.castShadows || item.color.a < 0.999f ||
            !sphereInFrustum(fit.viewProjection, item.center, item.radius))
            continue;
        glUniformMatrix4fv(r.depth.modelLight, 1, GL_FALSE, glm::value_ptr(fit.viewProjection * item.model));
        drawItem(r, r.meshes.get(item.mesh), item.model);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    r.frame.bind();
    return true;
}

/// The sky goes behind everything drawn so far: it lies on the far plane and passes the depth test only where no
/// mesh has been drawn, so its shader runs for the open sky alone.
void drawSky(Renderer::Impl& r, const SceneView& view, const glm::mat4& viewProjection, const Sun& sun) {
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    r.sky.program.use();
    glUniformMatrix4fv(r.sky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
    glUniform3fv(r.sky.sky, 1, glm::value_ptr(glm::vec3(view.environment.sky)));
    glUniform3fv(r.sky.horizon, 1, glm::value_ptr(glm::vec3(view.environment.horizon)));
    glUniform3fv(r.sky.ground, 1, glm::value_ptr(glm::vec3(view.environment.ground)));
    glUniform3fv(r.sky.toSun, 1, glm::value_ptr(sun.toSun));
    glUniform3fv(r.sky.sunColor, 1, glm::value_ptr(glm::min(glm::sqrt(sun.color), glm::vec3(1.0f))));
    glBindVertexArray(r.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

/// Rain falls last, over the see-through meshes: streaks blended in front of what they pass, hidden behind the rest.
void drawRain(Renderer::Impl& r, const RainLook& rain, const glm::mat4& viewProjection, const glm::vec3& camera) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    r.rain.program.use();
    glUniformMatrix4fv(r.rain.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(r.rain.camera, 1, glm::value_ptr(camera));
    glUniform1f(r.rain.time, static_cast<float>(std::fmod(Time::time(), 3600.0)));
    glUniform1f(r.rain.speed, rain.speed);
    glUniform4fv(r.rain.color, 1, glm::value_ptr(rain.color));
    glBindVertexArray(r.emptyVao);
    const int drops = std::clamp(rain.drops, 0, RainFall::maxDrops);
    glDrawArrays(GL_TRIANGLES, 0, drops * 6);
    r.stats.drawCalls++;
    r.stats.triangles += drops * 2;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void drawCamera(Renderer::Impl& r, const SceneView& view, const Camera& cam, glm::ivec2 size, const Sun& sun) {
    const PixelRect rect = cam.pixelRect(size.x, size.y);
    if (rect.width <= 0 || rect.height <= 0) return;
    const float aspect = static_cast<float>(rect.width) / static_cast<float>(rect.height);
    const glm::mat4 viewMatrix = cam.viewMatrix();
    const glm::mat4 viewProjection = cam.projectionMatrix(aspect) * viewMatrix;

    // Map views (orthographic) go without shadows: the sun's box fits one perspective view at a time.
    const QualityPreset& q = QualitySettings::current();
    ShadowFit fit;
    const bool shadows = q.shadows && view.light && view.light->shadows && !cam.orthographic &&
                         shadowPass(r, view, cam.projectionMatrix(aspect, q.shadowDistance) * viewMatrix, fit);
    r.stats.shadows = r.stats.shadows || shadows;

    glViewport(rect.x, rect.y, rect.width, rect.height);
    glScissor(rect.x, rect.y, rect.width, rect.height);
    glEnable(GL_SCISSOR_TEST);
    switch (cam.clearMode()) {
        case ClearMode::Sky:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;  // the sky itself comes after the opaque meshes
        case ClearMode::Color:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            break;
    }

    const EnvironmentLook& env = view.environment;
    const glm::vec3 cameraPosition = cam.object().transform().position();
    // The view's uniforms go into each shader variant the first time this camera uses it.
    unsigned prepared = 0;
    auto useVariant = [&](unsigned features) -> MeshProgram& {
        MeshProgram& m = r.mesh[features];
        m.program.use();
        if (prepared & (1u << features)) return m;
        prepared |= 1u << features;
        glUniformMatrix4fv(m.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(m.lightViewProjection, 1, GL_FALSE, glm::value_ptr(fit.viewProjection));
        glUniform1f(m.normalOffset, fit.texelSize * 1.5f);
        glUniform3fv(m.toSun, 1, glm::value_ptr(sun.toSun));
        glUniform3fv(m.sunColor, 1, glm::value_ptr(sun.color));
        glUniform3fv(m.skyAmbient, 1, glm::value_ptr(toLinear(glm::mix(env.horizon, env.sky, 0.35f)) * env.ambient));
        glUniform3fv(m.groundAmbient, 1, glm::value_ptr(toLinear(env.ground) * env.ambient));
        glUniform3fv(m.fogColor, 1, glm::value_ptr(toLinear(env.horizon)));
        glUniform3fv(m.skyColor, 1, glm::value_ptr(toLinear(env.sky)));
        // Waves run on the game clock, wrapped so that the shader's float keeps its precision over a long run.
        glUniform1f(m.time, static_cast<float>(std::fmod(Time::time(), 3600.0)));
        // A map view looks from high above: fog by distance would hide the very ground it shows.
        if (cam.orthographic)
            glUniform2f(m.fogRange, 0, 0);
        else
            glUniform2f(m.fogRange, env.fogStart, env.fogEnd);
        glUniform3fv(m.cameraPosition, 1, glm::value_ptr(cameraPosition));
        glUniform1f(m.shadowTexel, shadows ? 1.0f / static_cast<float>(r.shadow.size()) : 0.0f);
        glUniform1i(m.shadowMap, 0);
        glUniform1i(m.texture, 1);
        return m;
    };
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows ? r.shadow.texture() : 0);
    glActiveTexture(GL_TEXTURE1);

    auto draw = [&](const DrawItem& item) {
        const unsigned features = (item.texture ? MeshProgram::Textured : 0u) |
                                  (item.gloss > 0 || item.waves > 0 ? MeshProgram::Glossy : 0u) |
                                  (shadows ? MeshProgram::Shadowed : 0u);
        MeshProgram& m = useVariant(features);
        glUniformMatrix4fv(m.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(m.normalMatrix, 1, GL_FALSE,
                           glm::value_ptr(glm::transpose(glm::inverse(glm::mat3(item.model)))));
        glUniform4fv(m.color, 1, glm::value_ptr(item.color));
        glUniform2fv(m.uvScale, 1, glm::value_ptr(item.uvScale));
        glUniform1f(m.gloss, item.gloss);
        glUniform1f(m.waves, item.waves);
        if (item.texture) glBindTexture(GL_TEXTURE_2D, r.textures.get(item.texture));
        drawItem(r, r.meshes.get(item.mesh), item.model);
    };
    std::vector<std::pair<float, const DrawItem*>> opaque, seeThrough;
    for (const DrawItem& item : view.items) {
        if (!sphereInFrustum(viewProjection, item.center, item.radius)) continue;
        const float distance = glm::distance(item.center, cameraPosition);
        if (item.color.a < 0.999f) seeThrough.emplace_back(distance, &item);
        // Near to far, so that hidden pixels fail the depth test before they are shaded; anything as big as the
        // ground counts as far, since it lies behind whatever stands on it.
        else
            opaque.emplace_back(std::max(distance, item.radius), &item);
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [d, item] : opaque) draw(*item);
    if (cam.clearMode() == ClearMode::Sky) drawSky(r, view, viewProjection, sun);
    if (!seeThrough.empty()) {
        std::sort(seeThrough.begin(), seeThrough.end(), [](auto& a, auto& b) { return a.first > b.first; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (auto& [d, item] : seeThrough) draw(*item);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    if (view.rain.drops > 0 && !cam.orthographic) drawRain(r, view.rain, viewProjection, cameraPosition);
    r.stats.cameras++;
}
}  // namespace

void drawCameras(Renderer::Impl& r, const SceneView& view, glm::ivec2 size) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Nothing drawn yet in this frame: black, as a screen with no camera looks.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Sun sun;
    if (view.light) {
        sun.toSun = -view.light->direction();
        sun.color = toLinear(view.light->color) * std::max(view.light->intensity, 0.0f);
    }
    for (const Camera* cam : view.cameras) drawCamera(r, view, *cam, size, sun);
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CW);
}

}  // namespace engine::render
