// Renders the test street (and a sample of the 2D layer) offscreen into a PNG.
//   busline_render_preview OUT.png [--quality N] [--size WxH] [--gles] [--blocks N] [--window]
//                          [--from X,Y,Z --at X,Y,Z]
// With --window it draws in a window (a display is needed, Xvfb will do) and captures from there.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/render/draw2d.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/quality.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/render_scenes.h"

using namespace engine;
using namespace engine::render;

namespace {
// Returns 2, so that main can pass it straight on as the exit status; failures after the command
// line has been read give 1 instead.
int usage(const char* why) {
    std::fprintf(stderr,
                 "busline_render_preview: %s\nusage: busline_render_preview OUT.png [--quality N] [--size WxH] "
                 "[--gles] [--blocks N]\n",
                 why);
    return 2;
}

// Runs as an overlay painter while the frame renders. Later calls paint over earlier ones, so each
// panel comes before the text or bar that lies on it.
void hudSample(DrawList2D& d) {
    const glm::vec4 panel{0.05f, 0.07f, 0.10f, 0.70f};
    d.rect({24, 24, 300, 96}, panel, {.cornerRadius = 14});
    d.text("Level 3", {40, 32, 268, 40}, {.size = 30, .font = FontStyle::Bold});
    d.text("Pick up 4 passengers", {40, 72, 268, 30}, {.size = 18, .color = {0.85f, 0.90f, 1.0f, 1}});
    d.rect({24, 640, 260, 22}, panel, {.cornerRadius = 11});
    // Same rectangle as the dark track above, so the two edges match and the unfilled 38% shows
    // the track.
    d.rect({24, 640, 260, 22}, {0.30f, 0.85f, 0.35f, 1}, {.cornerRadius = 11, .fillAmount = 0.62f});
    d.text("FUEL", {24, 612, 260, 24}, {.size = 18, .font = FontStyle::Bold, .align = HAlign::Center});
    // A corner radius of half the side turns the square into a disc: 65 of 130 here, 55 of 110 for
    // the gauge, which sits 10 in on each side and so leaves a dark rim.
    d.rect({1120, 560, 130, 130}, panel, {.cornerRadius = 65});
    d.rect({1130, 570, 110, 110}, {1.0f, 0.75f, 0.15f, 0.9f},
           {.cornerRadius = 55, .fillAmount = 0.7f, .fillMethod = FillMethod::Radial});
    d.text("42", {1120, 560, 130, 130},
           {.size = 40, .font = FontStyle::Bold, .align = HAlign::Center, .verticalAlign = VAlign::Middle});
}
}  // namespace

int main(int argc, char** argv) {
    // The first argument is taken as the output path whatever it holds, so options are read from
    // index 2 on.
    if (argc < 2) return usage("no output file");
    RendererOptions options;
    options.surface = Surface::Offscreen;
    int quality = 4, blocks = 8;
    bool moveCamera = false;
    glm::vec3 from(0), at(0);
    for (int i = 2; i < argc; ++i) {
        // A copy of the option's name: the branches below advance i to read a value, and the
        // message for a bad one must still name the option.
        const std::string a = argv[i];
        if (a == "--gles")
            options.api = GlApi::Es30;
        else if (a == "--window")
            options.surface = Surface::Window;
        else if (a == "--quality" && i + 1 < argc)
            quality = std::atoi(argv[++i]);
        else if (a == "--blocks" && i + 1 < argc)
            blocks = std::atoi(argv[++i]);
        else if (a == "--from" && i + 1 < argc && std::sscanf(argv[++i], "%f,%f,%f", &from.x, &from.y, &from.z) == 3)
            moveCamera = true;
        else if (a == "--at" && i + 1 < argc && std::sscanf(argv[++i], "%f,%f,%f", &at.x, &at.y, &at.z) == 3) {
        } else if (a == "--size" && i + 1 < argc &&
                   std::sscanf(argv[++i], "%dx%d", &options.size.x, &options.size.y) == 2) {
        } else
            return usage(("unknown option " + a).c_str());
    }
    std::string error;
    auto renderer = Renderer::create(options, error);
    if (!renderer) {
        std::fprintf(stderr, "busline_render_preview: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "%s\n", renderer->description().c_str());
    QualitySettings::setLevel(quality);
    auto scene = std::make_unique<Scene>("preview");
    render_scenes::street(*scene, blocks);
    if (moveCamera) {
        // The camera is moved while this function still owns the scene, since `scene` is null once
        // adopt has taken it. The position is set before lookAt, because the direction to the
        // target depends on it.
        Object* cam = scene->find("/Main Camera");
        cam->transform().localPosition = from;
        cam->transform().lookAt(at);
    }
    SceneManager::adopt(std::move(scene));
    // The painter has to be registered before render() for the sample to be in the picture, and
    // its handle is kept to take it off again afterwards.
    const int painter = Overlay::addPainter(0, hudSample);
    renderer->render();
    Overlay::removePainter(painter);
    const FrameStats& st = renderer->stats();
    std::fprintf(stderr, "%d cameras, %d draw calls, %ld triangles, shadows %s\n", st.cameras, st.drawCalls,
                 st.triangles, st.shadows ? "on" : "off");
    if (!capture(argv[1], error)) {
        std::fprintf(stderr, "busline_render_preview: %s\n", error.c_str());
        return 1;
    }
    // The scene goes while the renderer still exists, as `renderer` lives until main returns.
    SceneManager::unloadAll();
    return 0;
}
